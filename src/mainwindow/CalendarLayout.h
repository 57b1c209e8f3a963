#pragma once

#include "platform/ui/Point.h"
#include "platform/ui/Rect.h"
#include "sync/dates/DayCode.h"
#include "sync/records/ValueTypes.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// Where the calendar's month blocks and day cells lie, in view coordinates (y down): a block per
// month from the month of the minimum to the month of the maximum date, each 30 points of title
// plus 14 per week row.
namespace CalendarLayout {

inline constexpr double firstBlockTop = 6;
inline constexpr double titleTop = 6;
inline constexpr double firstRowTop = 24;
inline constexpr double rowHeight = 14;
// Ten years of months at most: the range comes from the server.
inline constexpr std::size_t maximumMonths = 120;

// The top of each month block and, last, the bottom of the last one; empty when either date is
// invalid or the maximum lies before the minimum.
std::vector<double> monthOffsets(DayCode minimumDate, DayCode maximumDate);
// 20-point columns in a sidebar wider than 160 points, else 18.
double columnWidth(double superviewWidth);
// The left edge of the Sunday column.
double gridLeft(const platform::Rect& bounds, double colWidth);
// The cell of a day whose row starts at rowY, in column `weekday` (0 = Sunday).
platform::Rect dayCell(const platform::Rect& bounds, double colWidth, double rowY, int weekday);
// The month block under y, by bisection over the offsets; none above the first or below the last.
std::optional<std::size_t> monthAt(const std::vector<double>& offsets, double y);
// The day a click chooses, before it is held to the range; none off the day grid, on a month title
// or (period day) on an empty cell.
std::optional<DayCode> dateAt(platform::Point point, const platform::Rect& bounds, double colWidth,
                              const std::vector<double>& offsets, DayCode minimumDate,
                              PeriodViewOption period);
// The first and last day of the period around the date.
std::pair<DayCode, DayCode> selectedPeriod(DayCode date, PeriodViewOption period);
// The month block the strip scrolls to so that up to three earlier months show above the current
// one while the whole current month stays in the visible height.
std::size_t firstShownMonth(const std::vector<double>& offsets, std::size_t month, double visibleHeight);
// How far today's frame grows beyond its cell: left and right, top and bottom.
std::pair<double, double> todayFrameGrowth(bool selected, PeriodViewOption period);

} // namespace CalendarLayout
