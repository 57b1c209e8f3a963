/*
 * Keeps the front-to-back list of windows and the main window in two file-level variables. Coming
 * to the front moves a window to the head of the list and may make it main; both changes of main
 * go through setMain, which tells delegates and observers.
 */
#include "platform/ui/WindowOrder.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDelegate.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<Window*> windows;
Window* currentMain = nullptr;

void setMain(Window* window) {
    if (window == currentMain) return;
    Window* previous = currentMain;
    // Stored before anyone is told, so a delegate or observer that asks mainWindow() already gets
    // the new answer.
    currentMain = window;
    if (previous) {
        if (previous->delegate()) previous->delegate()->windowDidResignMain(*previous);
        NotificationCenter::defaultCenter().post(Window::didResignMainNotification, previous);
    }
    if (window) {
        if (window->delegate()) window->delegate()->windowDidBecomeMain(*window);
        NotificationCenter::defaultCenter().post(Window::didBecomeMainNotification, window);
    }
}
} // namespace

const std::vector<Window*>& WindowOrder::ordered() {
    return windows;
}

Window* WindowOrder::mainWindow() {
    return currentMain;
}

void WindowOrder::orderFront(Window& window) {
    std::erase(windows, &window);
    windows.insert(windows.begin(), &window);
    if (window.canBecomeMain()) setMain(&window);
}

void WindowOrder::remove(Window& window) {
    std::erase(windows, &window);
    if (currentMain != &window) return;
    setMain(nullptr);
    // The window is already off the list, so it cannot be picked again. With none left that can be
    // main, there is no main window.
    const auto next =
        std::find_if(windows.begin(), windows.end(), [](Window* w) { return w->canBecomeMain(); });
    if (next != windows.end()) (*next)->makeKeyAndOrderFront();
}

} // namespace platform
