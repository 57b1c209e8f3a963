/*
 * Computes the geometry of a daily page without drawing anything. forFrame fixes the margins,
 * column widths and time axis, from which the session boxes and the reverse lookup of a point
 * follow. SingleVenueColumns then divides one box into time, title and duration.
 */
#include "schedule/DailyLayout.h"

#include <algorithm>

namespace {

constexpr double fullLabelColumnWidth = 35;
constexpr double reducedLabelColumnWidth = 30;
// The least width of the venue columns and the full label column.
constexpr double fullLayoutWidth = 490 + fullLabelColumnWidth;
// Space around the time and duration texts and between the inner columns.
constexpr double textPadding = 32;
constexpr double innerGap = 16;

} // namespace

DailyLayout DailyLayout::forFrame(platform::Size frame, double leftMargin, double rightMargin,
                                  double bottomMargin, bool fitVertically, DayRange range, int venueCount) {
    DailyLayout layout;
    layout.leftMargin = leftMargin;
    layout.venueCount = std::max(venueCount, 0);
    layout.axis = {axisTop, range,
                   fitVertically ? fittedPointsPerMinute(frame.height, axisTop, bottomMargin, range)
                                 : scrollingPointsPerMinute};
    layout.reducedSize = frame.width < leftMargin + fullLayoutWidth + rightMargin;
    layout.labelColumnWidth = layout.reducedSize ? reducedLabelColumnWidth : fullLabelColumnWidth;
    // Without venues the width stays 0, which avoids a division by zero. For a frame 800 wide with
    // margins of 12 and three venues, each column gets (800 - 12 - 35 - 12) / 3 = 247.
    if (layout.venueCount > 0)
        layout.columnWidth =
            (frame.width - leftMargin - layout.labelColumnWidth - rightMargin) / layout.venueCount;
    return layout;
}

platform::Rect DailyLayout::sessionBox(int column, std::int64_t time, std::int64_t duration) const {
    return {columnX(column), axis.yOfMinute(double(time)), columnWidth,
            axis.pointsPerMinute * double(duration)};
}

std::optional<DailyLayout::GridPoint> DailyLayout::gridPointAt(platform::Point p) const {
    // The left edge belongs to the grid and the right edge does not. Testing venueCount first
    // keeps the division below from meeting a column width of 0.
    if (venueCount == 0 || p.x < columnsStart() || p.x >= columnsEnd() || !axis.containsY(p.y))
        return std::nullopt;
    const int column = std::min(int((p.x - columnsStart()) / columnWidth), venueCount - 1);
    return GridPoint{column, axis.minuteAtY(p.y)};
}

SingleVenueColumns SingleVenueColumns::forWidestTexts(double widestTime, double widestDuration) {
    SingleVenueColumns columns;
    // A widest time of 40 gives 72, while 10 gives only 42 and so keeps the default of 50.
    if (widestTime > 0) columns.timeColWidth = std::max(widestTime + textPadding, columns.timeColWidth);
    if (widestDuration > 0)
        columns.durationColWidth = std::max(widestDuration + textPadding, columns.durationColWidth);
    return columns;
}

platform::Rect SingleVenueColumns::timeRect(const platform::Rect& box, double h) const {
    return {box.x, box.y + (box.height - h) / 2, timeColWidth, h};
}

platform::Rect SingleVenueColumns::durationRect(const platform::Rect& box, double columnWidth,
                                                double h) const {
    return {box.x + columnWidth - durationColWidth - innerGap, box.y + (box.height - h) / 2, durationColWidth,
            h};
}

double SingleVenueColumns::titleWidth(double columnWidth) const {
    // The padding of 32 is the two gaps of 16 beside the title. With a column of 400, a time of 72
    // and a duration of 42 the title is 254 wide: it runs from 88 to 342, where the duration
    // begins.
    return std::max(0.0, columnWidth - timeColWidth - durationColWidth - textPadding);
}

platform::Rect SingleVenueColumns::titleRect(const platform::Rect& box, double columnWidth, double h) const {
    return {box.x + timeColWidth + innerGap, box.y + (box.height - h) / 2, titleWidth(columnWidth), h};
}
