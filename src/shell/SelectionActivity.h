#pragma once

#include <functional>

namespace platform {
class Window;
}

// Whether a view's selection shows as active: the view is first responder and its window is the
// main window. The view forwards its first-responder changes and is told when the state flips.
class SelectionActivity {
public:
    // `changed` runs whenever the state flips, for the view to redraw its selection.
    explicit SelectionActivity(std::function<void()> changed) : changed(std::move(changed)) {}

    bool isActive() const { return active; }
    // Follows the main state of the window; `observer` is the view, whose removal as observer
    // ends this.
    void followMainState(const void* observer, platform::Window* window);
    void becomeFirstResponder(const platform::Window* window);
    void resignFirstResponder();

private:
    void setActive(bool isActive);

    std::function<void()> changed;
    bool firstResponder = false;
    bool active = false;
};
