/*
 * Prints a view on paper: the view and its subviews are drawn inside the margins, then the page
 * border over the whole sheet. drawTree carries the dirty rectangle down the view tree,
 * translating it into each subview's coordinates. Both passes save and restore the painter, so the
 * border starts from the caller's state.
 */
#include "platform/ui/detail/ViewPageSource.h"

#include "platform/ui/PrintInfo.h"
#include "platform/ui/View.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/QtConversions.h"

#include <QPainter>

namespace platform {

namespace {
// Draws the view and, above it, its shown subviews, each clipped to its frame.
void drawTree(QPainter& painter, View& view, const Rect& dirty) {
    {
        GraphicsContext context({painter});
        context.saveGraphicsState();
        view.drawRect(context, dirty);
        context.restoreGraphicsState();
    }
    for (const auto& child : view.subviews()) {
        const Rect frame = child->frame();
        const Rect visible = dirty.intersection(frame);
        if (child->isHidden() || visible.isEmpty()) continue;
        painter.save();
        painter.translate(frame.x, frame.y);
        painter.setClipRect(QRectF(0, 0, frame.width, frame.height), Qt::IntersectClip);
        // With a dirty rectangle of (0, 0, 100, 100) and a child frame of (80, 20, 50, 50), the
        // child is asked for (0, 0, 20, 50).
        drawTree(painter, *child, visible.offsetBy(-frame.x, -frame.y));
        painter.restore();
    }
}
} // namespace

void ViewPageSource::drawPage(QPainter& painter, int, const PrintInfo& printInfo) {
    const Rect page = view->bounds();
    const Size printable = printInfo.printableSize();
    painter.save();
    painter.translate(printInfo.leftMargin(), printInfo.topMargin());
    painter.setClipRect(QRectF(0, 0, printable.width, printable.height), Qt::IntersectClip);
    // The bounds' origin lands on the corner of the margins; what exceeds the printable size is
    // clipped.
    painter.translate(-page.x, -page.y);
    drawTree(painter, *view, page);
    painter.restore();

    // The border is drawn in the paper's own coordinates: origin at the lower-left corner, y upwards.
    const Size paper = printInfo.paperSize();
    painter.save();
    painter.translate(0, paper.height);
    painter.scale(1, -1);
    GraphicsContext context({painter, GraphicsContext::YAxis::up});
    view->drawPageBorderWithSize(context, paper);
    painter.restore();
}

} // namespace platform
