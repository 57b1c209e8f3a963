#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

class MenuItem;
class Window;

// An object that runs actions by name: window controllers, documents and the
// application's delegate. A menu item's action goes to the first target on
// the responder chain of the window it is chosen in, from the first responder
// to the window's controller, and then to the application's delegate.
class ActionTarget {
public:
    virtual ~ActionTarget();

    bool respondsToAction(const std::string& action) const;
    // Runs the action when the target has it; answers whether it ran.
    bool tryToPerform(const std::string& action);
    // Asked, just before the item shows or its key equivalent runs, whether
    // it is enabled; may set the item's state and title. Enabled by default.
    virtual bool validateMenuItem(MenuItem& item);

    // The target that would run the action chosen in the window (none: the
    // application's delegate only), or none.
    static ActionTarget* targetForAction(const std::string& action, Window* window);

protected:
    void addAction(const std::string& action, std::function<void()> run);

private:
    std::map<std::string, std::function<void()>> actions;
};

} // namespace platform
