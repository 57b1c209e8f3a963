#pragma once

#include "platform/ui/Appearance.h"
#include "platform/ui/Rect.h"

#include <functional>
#include <memory>

namespace platform {

class PopoverWidget;
class View;
class Window;

// The edges of a rectangle, in flipped coordinates: minY is the top edge.
enum class RectEdge { minX, minY, maxX, maxY };

// A transient panel that shows a content view next to a rectangle of another
// view. It closes when the user clicks outside it (that click goes nowhere
// else, so a click on its button does not reopen it) or presses Escape, and
// reports each close at once, before the event that caused it returns. A view
// shows one popover at a time: showing another next to it closes the first.
class Popover final {
public:
    // Space between the rectangle and the popover.
    static constexpr double anchorGap = 4;

    Popover();
    ~Popover();
    Popover(const Popover&) = delete;
    Popover& operator=(const Popover&) = delete;

    // The popover takes the content view's frame size.
    View* contentView() const { return content.get(); }
    void setContentView(std::shared_ptr<View> view);

    // `rect` is in the view's coordinates. The popover goes to the preferred
    // edge, or to the opposite one when the screen has no room there.
    void showRelativeToRect(const Rect& rect, View& view, RectEdge preferredEdge);
    void close();
    bool isShown() const;
    // The view it was last shown next to; none once that view is gone.
    View* positioningView() const;
    // The look of the window it was shown from, which its content takes.
    Appearance::Name effectiveAppearance() const;
    // The window's look changed: the popovers shown from it redraw.
    static void windowAppearanceDidChange(const Window& window);

    // Called with the popover each time it closes, whatever closed it.
    void setDidClose(std::function<void(Popover&)> handler) { didClose = std::move(handler); }

    // Where a popover of `size` goes beside `anchor` (both in screen points),
    // kept on `screen`.
    static Rect frameForAnchor(const Rect& anchor, Size size, RectEdge preferredEdge, const Rect& screen);

private:
    friend class PopoverWidget;
    void widgetDidHide();

    std::shared_ptr<View> content;
    std::weak_ptr<View> anchorView;
    std::function<void(Popover&)> didClose;
    PopoverWidget* qtWidget;
};

} // namespace platform
