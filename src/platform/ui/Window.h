#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Responder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class View;
class WindowDelegate;
class WindowMenuBar;
class WindowWidget;

// A kiosk window is frameless and shows no menu bar, yet the menus' key equivalents work in it.
enum class WindowStyle { titled, borderless, kiosk };

// A top-level window: a frame on screen, a title, a content view filling it
// and a delegate. Frames are in screen points, origin at the top-left of the
// primary display, y downwards, and cover the window's content area. It is
// its content view's next responder; its own is its window controller.
class Window : public Responder, InstanceCounted<Window> {
public:
    // Posted with the window as object when it becomes or stops being the main window.
    static constexpr const char* didBecomeMainNotification = "window did become main";
    static constexpr const char* didResignMainNotification = "window did resign main";
    // Distance between the top-left corners of cascaded windows.
    static constexpr double cascadeStep = 24;

    explicit Window(const Rect& frame = {100, 100, 480, 360}, WindowStyle style = WindowStyle::titled);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::string title() const;
    void setTitle(const std::string& title);

    Rect frame() const;
    // Takes the frame that constrainFrame makes of the requested one.
    virtual void setFrame(const Rect& frame);
    void setFrameTopLeftPoint(Point topLeft);
    // The least and the largest size the user can give the content area.
    void setMinSize(Size size);
    void setMaxSize(Size size);
    // The frame as text ("x y width height") and back; a text that is not
    // such a frame changes nothing and answers false. A frame that lies on
    // no display any more is moved onto the primary one.
    std::string stringWithSavedFrame() const;
    bool setFrameFromString(std::string_view saved);
    // Where the next window cascaded from one at `topLeft` goes (this window's size).
    Point cascadeTopLeftFromPoint(Point topLeft) const;
    // `topLeft` moved by the cascade step, wrapped back to the visible frame's
    // left or top edge where a window of `size` would stick out.
    static Point cascadedTopLeft(Point topLeft, Size size, const Rect& visibleFrame);

    View* contentView() const { return content.get(); }
    void setContentView(std::shared_ptr<View> view);
    // Gives the view the keyboard focus (none: the window itself); false
    // when the view does not accept it, or the old or new one refuses.
    bool makeFirstResponder(View* view);
    View* firstResponder() const;
    // Moves the first responder along the key-view loop to the next (or
    // previous) view that accepts it and is shown; nothing when there is none.
    void selectNextKeyView();
    void selectPreviousKeyView();
    // Tab and Shift+Tab that no view kept move along the key-view loop.
    void keyDown(const Event& event) override;

    // While on, the pointer moving over the window's views with no button
    // held sends mouseMoved along the responder chain from the view under it.
    bool acceptsMouseMovedEvents() const { return mouseMoves; }
    void setAcceptsMouseMovedEvents(bool accepts) { mouseMoves = accepts; }
    // Where the pointer is now, in the window's coordinates.
    Point mouseLocationOutsideOfEventStream() const;

    // Shows the window in front of the others and makes it the key window
    // (and the main window when it can be).
    void makeKeyAndOrderFront();
    void orderOut();
    // Closes unless the delegate's windowShouldClose says no.
    virtual void performClose();
    // Tells the delegate, then takes the window off the screen.
    virtual void close();
    bool isVisible() const;
    bool isMainWindow() const;
    virtual bool canBecomeMain() const { return true; }

    // The window's own look; none follows the application's (Appearance::current).
    std::optional<Appearance::Name> appearance() const { return ownAppearance; }
    // Redraws the window in the new look.
    void setAppearance(std::optional<Appearance::Name> appearance);
    // What the window's views draw in.
    Appearance::Name effectiveAppearance() const;

    WindowDelegate* delegate() const { return windowDelegate; }
    void setDelegate(WindowDelegate* delegate) { windowDelegate = delegate; }

    // The Qt widget behind the window, for the platform's own sources (platform/ui/detail/WindowWidget.h).
    WindowWidget* widget() const { return qtWidget; }

protected:
    // The frame the window takes for a requested one, however it was asked for (setFrame, the
    // window manager): the same frame unless a subclass pins it.
    virtual Rect constrainFrame(const Rect& frame) const { return frame; }

private:
    friend class WindowWidget;
    friend class WindowMenuBar;
    void contentAreaDidResize();
    // The window was moved or resized from outside: it goes back where constrainFrame says.
    void frameDidChange();
    // The Qt focus moved inside the window (a click, a control taking it):
    // the views concerned are told.
    void focusDidMove();

    WindowWidget* qtWidget;
    // Titled and kiosk windows only.
    std::unique_ptr<WindowMenuBar> menuBar;
    std::shared_ptr<View> content;
    WindowDelegate* windowDelegate = nullptr;
    bool mouseMoves = false;
    // The view last told it became the first responder.
    std::weak_ptr<View> respondingView;
    std::optional<Appearance::Name> ownAppearance;
};

} // namespace platform
