#pragma once

#include "platform/ui/Appearance.h"

#include "platform/ui/Rect.h"
#include "platform/ui/Responder.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class GraphicsContext;
class ScrollView;
class ViewWidget;
class Window;

// How a subview follows a change of its superview's size (combine with |).
// Margins and sizes not named flexible keep their lengths; a change is shared
// among the flexible ones of an axis in proportion to their lengths. In
// these flipped coordinates the top margin is the one at the smaller y.
namespace Autoresizing {
inline constexpr unsigned none = 0;
inline constexpr unsigned flexibleLeftMargin = 1u << 0;
inline constexpr unsigned flexibleWidth = 1u << 1;
inline constexpr unsigned flexibleRightMargin = 1u << 2;
inline constexpr unsigned flexibleTopMargin = 1u << 3;
inline constexpr unsigned flexibleHeight = 1u << 4;
inline constexpr unsigned flexibleBottomMargin = 1u << 5;
} // namespace Autoresizing

// A rectangle of a window that draws itself and handles events. Coordinates
// are flipped: the origin is the top-left corner and y grows downwards. A
// view owns its subviews; each view refers to its superview without owning it.
// Its next responder is its superview (the window, for a content view).
class View : public Responder, public std::enable_shared_from_this<View> {
public:
    enum class Ordering { above, below };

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
    // The appearance of the view's window (in a popover, of the window it was
    // shown from); the application's without a window.
    Appearance::Name effectiveAppearance() const;
    Window* window() const;
    const std::vector<std::shared_ptr<View>>& subviews() const { return children; }
    // Adds the view on top of the others, taking it from its old superview.
    void addSubview(std::shared_ptr<View> view);
    // Adds the view just above or below `relativeTo` (none: on top of all, or beneath all).
    void addSubview(std::shared_ptr<View> view, Ordering ordering, const View* relativeTo);
    // Reorders the subviews, bottom first, by `less`; equal ones keep their order.
    void sortSubviews(const std::function<bool(const View&, const View&)>& less);
    void removeFromSuperview();
    // The nearest scroll view whose document view is this view or holds it; none otherwise.
    ScrollView* enclosingScrollView() const;

    unsigned autoresizingMask() const { return resizingMask; }
    void setAutoresizingMask(unsigned mask) { resizingMask = mask; }

    // Converts a point in `view`'s coordinates (none: the window's) to this view's, and back.
    Point convertPointFromView(Point point, const View* view) const;
    Point convertPointToView(Point point, const View* view) const;
    // The part of the bounds that the superviews do not clip away (a scroll
    // view shows only part of its document); empty when nothing is left.
    Rect visibleRect() const;
    // Scrolls the enclosing scroll view so that the point (in this view's
    // coordinates) is at the top-left of its visible area, as far as the document allows.
    void scrollPoint(Point point);

    bool isHidden() const { return hidden; }
    void setHidden(bool hidden);
    // 0 transparent to 1 opaque, for the view with its subviews.
    double alphaValue() const { return alpha; }
    void setAlphaValue(double alpha);

    bool acceptsFirstResponder() const { return takesFocus; }
    void setAcceptsFirstResponder(bool accepts);
    // Told when the view becomes, or stops being, its window's first responder
    // (by makeFirstResponder, Tab or a click). Asked by makeFirstResponder,
    // an answer of false keeps the focus where it was.
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }
    // The key-view loop that Tab (forwards) and Shift+Tab (backwards) follow;
    // the links do not own and read as none once the view has gone.
    View* nextKeyView() const;
    // Also makes this view the previous key view of `view` (none: no next key view).
    void setNextKeyView(View* view);
    View* previousKeyView() const;

    // Every redraw request goes through these two, so that a view can hold
    // its redraws back (for example while it waits for data).
    virtual void setNeedsDisplay();
    virtual void setNeedsDisplayInRect(const Rect& rect);
    // Draws now, without waiting for the event loop (when the view is on screen).
    void display();
    // Draws the view's content; `dirtyRect` is the part that needs it.
    virtual void drawRect(GraphicsContext& context, const Rect& dirtyRect);
    virtual void frameDidChange() {}
    // Draws what a printed page shows around the view (titles, footers). The
    // context is in the paper's coordinates: origin at its lower-left corner,
    // y upwards. Nothing by default.
    virtual void drawPageBorderWithSize(GraphicsContext& context, Size paperSize);

    // The Qt widget behind the view, for the platform's own sources (platform/ui/detail/ViewWidget.h).
    ViewWidget* widget() const { return qtWidget; }

protected:
    Responder* naturalNextResponder() const override;

private:
    friend class ViewWidget;
    friend class Window;

    void resizeWithOldSuperviewSize(Size oldSize);
    // Stacks the subviews' widgets in the order of `children`.
    void restackSubviews();

    Rect viewFrame;
    View* parent = nullptr;
    Window* hostWindow = nullptr;
    std::vector<std::shared_ptr<View>> children;
    ViewWidget* qtWidget;
    bool hidden = false;
    bool takesFocus = false;
    double alpha = 1;
    unsigned resizingMask = Autoresizing::none;
    std::weak_ptr<View> nextKey;
    std::weak_ptr<View> previousKey;
};

} // namespace platform
