#pragma once

namespace platform {

// What the application tells and asks its delegate, all on the main thread.
class ApplicationDelegate {
public:
    enum class TerminateReply {
        now,
        cancel,
        // The delegate answers later through Application::replyToApplicationShouldTerminate.
        later,
    };

    virtual ~ApplicationDelegate() = default;

    virtual void applicationWillFinishLaunching() {}
    virtual void applicationDidFinishLaunching() {}
    virtual TerminateReply applicationShouldTerminate() { return TerminateReply::now; }
    virtual void applicationWillTerminate() {}
    virtual void applicationDidBecomeActive() {}
};

} // namespace platform
