/*
 * Walks the axis in steps and draws the line, ticks and label of each minute at the height the
 * axis gives. The axis and label attributes are held by reference, so they must outlive the grid.
 */
#include "schedule/TimeGrid.h"

#include "platform/ui/TextLayout.h"

using platform::Color;
using platform::TextLayout;

namespace {

constexpr double tickLength = 6;
constexpr double labelGap = 10;

} // namespace

void TimeGrid::draw(platform::GraphicsContext& context) const {
    const Color tickColor = Color::fromWhite(0.6);
    const Color lineColor = tickColor.withAlphaComponent(0.15);
    // The step must be positive or the loop would not end. The end gets a line only if a step
    // lands on it: 300 to 1470 by 60 stops at 1440.
    for (int t = axis.range.startOfDay; t <= axis.range.endOfDay; t += step) {
        const double y = axis.yOfMinute(t);
        if (fullWidthLines) {
            context.setStrokeColor(lineColor);
            context.strokeLine({xL, y}, {xR, y});
        }
        context.setStrokeColor(tickColor);
        context.strokeLine({xL - tickLength, y}, {xL, y});
        context.strokeLine({xR, y}, {xR + tickLength, y});
        const std::string label = gridLabel(t);
        // Measured first, since the label is placed by its right edge and vertical middle: a 24 by
        // 12 label with xL 60 starts at x 26, 6 points above the line.
        const platform::Size size =
            TextLayout::boundingRectWithSize(label, {}, labelAttributes, platform::usesLineFragmentOrigin)
                .size();
        // No width limit: a label never wraps.
        TextLayout::drawInRect(context, label, {xL - size.width - labelGap, y - size.height / 2, 0, 0},
                               labelAttributes, platform::usesLineFragmentOrigin);
    }
}
