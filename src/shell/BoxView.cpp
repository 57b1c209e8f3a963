/*
 * Draws the box from its stored colours and hands mouse-downs to the delegate, locked so that it
 * stays alive during the call.
 */
#include "shell/BoxView.h"

#include "platform/ui/GraphicsContext.h"

void BoxView::setColor(std::optional<platform::Color>& field, std::optional<platform::Color> color) {
    if (field == color) return;
    field = std::move(color);
    setNeedsDisplay();
}

void BoxView::mouseDown(const platform::Event& event) {
    if (const auto delegate = boxDelegate.lock())
        delegate->boxMouseDown(event, *this);
    else
        View::mouseDown(event);
}

void BoxView::rightMouseDown(const platform::Event& event) {
    if (const auto delegate = boxDelegate.lock())
        delegate->boxRightMouseDown(event, *this);
    else
        View::rightMouseDown(event);
}

void BoxView::drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    drawFrame(context, dirtyRect);
}

// The fill covers just the dirty part, but the frame follows the full bounds, so a partial redraw
// keeps the edges in place. The frame comes second to lie on top.
void BoxView::drawFrame(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    if (fill) {
        context.setFillColor(*fill);
        context.fillRect(dirtyRect);
    }
    if (border) {
        context.setFillColor(*border);
        context.frameRect(bounds(), width > 1 ? width : 1);
    }
}
