#pragma once

#include "platform/ui/Window.h"
#include "platform/ui/WindowDelegate.h"

#include <memory>
#include <string>

namespace platform {

// Owns one window, made on first use from the named layout (see Layouts),
// and is its delegate unless the layout chose another. It is the window's
// next responder, the end of the window's responder chain.
class WindowController : public Responder, public WindowDelegate {
public:
    explicit WindowController(std::string layoutName);
    ~WindowController() override;
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    const std::string& layoutName() const { return layout; }
    // The window, loaded from the layout the first time.
    Window* window();
    bool isWindowLoaded() const { return ownedWindow != nullptr; }
    // For layout builders: the window that the layout made.
    void setWindow(std::unique_ptr<Window> window);

    // Called once the layout has made the window and connected the outlets.
    virtual void windowDidLoad() {}
    // Loads the window and brings it to the front.
    virtual void showWindow();
    void performClose();
    void close();

    // The controller's class name, without namespace (e.g. "MainWindowController").
    virtual std::string className() const;

private:
    std::string layout;
    std::unique_ptr<Window> ownedWindow;
    bool loading = false;
};

} // namespace platform
