#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Rect.h"

#include <memory>
#include <vector>

namespace platform {

class GraphicsContext;
class ScrollView;
class ViewWidget;
class Window;

// A rectangle of a window that draws itself and handles events. Coordinates
// are flipped: the origin is the top-left corner and y grows downwards. A
// view owns its subviews; each view refers to its superview without owning it.
class View : public std::enable_shared_from_this<View> {
public:
    // Posted with the view as object after its frame changed.
    static constexpr const char* frameDidChangeNotification = "view frame did change";

    explicit View(const Rect& frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // In the superview's coordinates.
    Rect frame() const { return viewFrame; }
    virtual void setFrame(const Rect& frame);
    void setFrameOrigin(Point origin) { setFrame({origin, viewFrame.size()}); }
    void setFrameSize(Size size) { setFrame({viewFrame.origin(), size}); }
    // In the view's own coordinates: the frame's size at the origin.
    virtual Rect bounds() const { return {0, 0, viewFrame.width, viewFrame.height}; }

    View* superview() const { return parent; }
    Window* window() const;
    const std::vector<std::shared_ptr<View>>& subviews() const { return children; }
    // Adds the view on top of the others, taking it from its old superview.
    void addSubview(std::shared_ptr<View> view);
    void removeFromSuperview();
    // The nearest scroll view whose document view is this view or holds it; none otherwise.
    ScrollView* enclosingScrollView() const;

    bool isHidden() const { return hidden; }
    void setHidden(bool hidden);

    bool acceptsFirstResponder() const { return takesFocus; }
    void setAcceptsFirstResponder(bool accepts);

    // Every redraw request goes through these two, so that a view can hold
    // its redraws back (for example while it waits for data).
    virtual void setNeedsDisplay();
    virtual void setNeedsDisplayInRect(const Rect& rect);
    // Draws the view's content; `dirtyRect` is the part that needs it.
    virtual void drawRect(GraphicsContext& context, const Rect& dirtyRect);
    virtual void frameDidChange() {}
    // Draws what a printed page shows around the view (titles, footers). The
    // context is in the paper's coordinates: origin at its lower-left corner,
    // y upwards. Nothing by default.
    virtual void drawPageBorderWithSize(GraphicsContext& context, Size paperSize);

    // Event handlers. Those not overridden pass the event to the superview.
    virtual void mouseDown(const Event& event);
    virtual void mouseUp(const Event& event);
    virtual void mouseDragged(const Event& event);
    virtual void rightMouseDown(const Event& event);
    virtual void keyDown(const Event& event);
    virtual void scrollWheel(const Event& event);

    // The Qt widget behind the view, for the platform's own sources (platform/ui/detail/ViewWidget.h).
    ViewWidget* widget() const { return qtWidget; }

private:
    friend class ViewWidget;
    friend class Window;

    void passOn() { passedOn = true; }
    // Runs a handler; answers whether the view kept the event.
    bool dispatch(void (View::*handler)(const Event&), const Event& event);

    Rect viewFrame;
    View* parent = nullptr;
    Window* hostWindow = nullptr;
    std::vector<std::shared_ptr<View>> children;
    ViewWidget* qtWidget;
    bool hidden = false;
    bool takesFocus = false;
    bool passedOn = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace platform
