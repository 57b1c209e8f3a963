#pragma once

namespace platform {

class Window;

// What a window asks and tells its delegate (usually its window controller).
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;

    // Asked by performClose; false keeps the window open.
    virtual bool windowShouldClose(Window&) { return true; }
    // The window is about to close; it is still among the ordered windows.
    virtual void windowWillClose(Window&) {}
    virtual void windowDidBecomeMain(Window&) {}
    virtual void windowDidResignMain(Window&) {}
    // The window's content area changed its size.
    virtual void windowDidResize(Window&) {}
};

} // namespace platform
