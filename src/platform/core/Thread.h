#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A named thread that runs its own event loop; timers made by work running on it fire there.
class Thread final {
public:
    Thread();
    // Ends the loop and waits for the thread.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread under the name, which is also its name in the system.
    void start(const std::string& name);
    bool isCurrent() const;
    // Runs the work on the thread's loop later, in the order posted.
    void post(std::function<void()> work);
    // Runs the work on the started thread and waits until it is done; at once when called there.
    void invoke(const std::function<void()>& work);
    // Ends the loop after the work it is running; work not yet run is dropped.
    void quit();
    void wait();

    // Names the calling thread. The process's first thread keeps its system name, which on Linux
    // is the process's own name in the system's lists.
    static void setCurrentThreadName(const std::string& name);
    static std::string currentThreadName();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace platform
