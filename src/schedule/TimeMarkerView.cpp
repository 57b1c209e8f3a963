/*
 * Converts between a line in the superview and the larger frame that also holds its arrowheads.
 * frameForLine adds the room for the heads, and drawRect takes it off again to find the line, so
 * the two must agree on the marker sizes.
 */
#include "schedule/TimeMarkerView.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"

using platform::BezierPath;
using platform::Rect;

TimeMarkerView::TimeMarkerView(double x, double y, double width)
    : TimeMarkerView(defaultColor(), x, y, width, defaultLineWidth, defaultMarkerWidth, defaultMarkerHeight) {
}

TimeMarkerView::TimeMarkerView(const platform::Color& color, double x, double y, double width,
                               double lineWidth, double markerWidth, double markerHeight)
    : View(frameForLine(x, y, width, markerWidth, markerHeight)), color(color), width(width),
      lineWidth(lineWidth), markerWidth(markerWidth), markerHeight(markerHeight) {}

Rect TimeMarkerView::frameForLine(double x, double y, double width, double markerWidth, double markerHeight) {
    // A line from (50, 200) of length 300 with heads 13 wide and 18 high gets the frame (37, 191,
    // 326, 18).
    return {x - markerWidth, y - markerHeight / 2, width + 2 * markerWidth, markerHeight};
}

void TimeMarkerView::setLine(double x, double y, double lineLength) {
    setFrame(frameForLine(x, y, lineLength, markerWidth, markerHeight));
}

void TimeMarkerView::drawRect(platform::GraphicsContext& context, const Rect&) {
    // The length comes from the bounds, because setLine changes the frame while the width member
    // keeps its first value.
    const double w = bounds().width;
    const double mid = bounds().height / 2;
    context.setColor(color);
    BezierPath line;
    line.setLineWidth(lineWidth);
    line.moveTo({markerWidth, mid});
    line.lineTo({w - markerWidth, mid});
    context.strokePath(line);
    // Each arrowhead has its tip on an end of the line and its base on the view's edge.
    for (const auto& [tipX, baseX] : {std::pair{markerWidth, 0.0}, std::pair{w - markerWidth, w}}) {
        BezierPath head;
        head.moveTo({tipX, mid});
        head.lineTo({baseX, 0});
        head.lineTo({baseX, markerHeight});
        head.closePath();
        context.fillPath(head);
    }
}
