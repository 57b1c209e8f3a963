/*
 * Computes the geometry of a weekly page and answers which days fall in a week. forFrame fixes the
 * column widths and the time scale once, and the other methods derive their rectangles and hit
 * tests from those.
 */
#include "schedule/WeeklyLayout.h"

namespace {

constexpr double fullLabelColumnWidth = 48;
constexpr double reducedLabelColumnWidth = 43;
// The least width of seven day columns and the full label column.
constexpr double fullLayoutWidth = 538;

} // namespace

WeeklyLayout WeeklyLayout::forFrame(platform::Size frame, double rightMargin, double bottomMargin,
                                    bool fitVertically, DayRange range) {
    WeeklyLayout layout;
    layout.axis = {axisTop, range,
                   fitVertically ? fittedPointsPerMinute(frame.height, axisTop, bottomMargin, range)
                                 : scrollingPointsPerMinute};
    // With a right margin of 12 the limit is 550. A width of 760 gives a 48-point label column and
    // days of 700 / 7 = 100; a width of 475 gives 43 and 420 / 7 = 60.
    layout.reducedWidth = frame.width < rightMargin + fullLayoutWidth;
    layout.labelColumnWidth = layout.reducedWidth ? reducedLabelColumnWidth : fullLabelColumnWidth;
    layout.columnWidth = (frame.width - layout.labelColumnWidth - rightMargin) / 7;
    return layout;
}

platform::Rect WeeklyLayout::sessionBox(std::int64_t day, std::int64_t time, std::int64_t duration) const {
    return {dayX(day), axis.yOfMinute(double(time)), columnWidth, axis.pointsPerMinute * double(duration)};
}

std::optional<WeeklyLayout::GridPoint> WeeklyLayout::gridPointAt(platform::Point p) const {
    // The right edge is excluded, which keeps the day index within 0 to 6. A column width of zero
    // or less leaves no x inside, so the division below is not reached.
    if (p.x < labelColumnWidth || p.x >= columnsEnd() || !axis.containsY(p.y)) return std::nullopt;
    return GridPoint{int((p.x - labelColumnWidth) / columnWidth), axis.minuteAtY(p.y)};
}

platform::Rect WeeklyLayout::todayFrame(int weekday, double height) const {
    return {dayX(weekday), 3, columnWidth, height - 6};
}

platform::Rect WeeklyLayout::selectionFrame(int weekday, double height, bool isToday) const {
    const platform::Rect frame{dayX(weekday), 1, columnWidth, height - 2};
    // The inset turns y 1 and height - 2 into y 3 and height - 6, the same rectangle as
    // todayFrame.
    return isToday ? frame.insetBy(0, 2) : frame;
}

platform::Rect WeeklyLayout::pastOverlay(int pastDays, double height) const {
    return {labelColumnWidth, 0, pastDays * columnWidth, height};
}

bool isDayInWeek(DayCode day, DayCode weekOf, DayCode lastDateOfWeek) {
    return weekOf <= day && day <= lastDateOfWeek;
}

int pastDayCount(DayCode weekOf, DayCode lastDateOfWeek, DayCode currentDate) {
    if (lastDateOfWeek < currentDate) return 7;
    // On a Wednesday this is 3, for Sunday to Tuesday. The first day itself falls through to 0.
    if (weekOf < currentDate && currentDate <= lastDateOfWeek) return dayOfWeek(currentDate);
    return 0;
}

bool isDayInWeekRange(DayCode day, DayCode firstWeek, DayCode lastWeek) {
    const DayCode first = weekStart(firstWeek);
    const DayCode last = weekEnd(lastWeek);
    // A first of 0 has to be ruled out, since it would lie before every real day.
    return day != 0 && first != 0 && last != 0 && first <= day && day <= last;
}
