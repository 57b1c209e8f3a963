/*
 * Computes the calendar's geometry and turns a click back into a date, with plain functions that
 * keep no state between calls. The list from monthOffsets is what the others build on: it has one
 * entry more than there are months, so block i runs from offsets[i] to offsets[i + 1]. A click is
 * resolved to a block through that list, then to a row and column, and last to a day, so the hit
 * test and the drawn cells must use the same origins.
 */
#include "mainwindow/CalendarLayout.h"

#include <algorithm>
#include <cmath>

namespace CalendarLayout {

namespace {

constexpr double titleHeight = 30;
constexpr int daysPerWeek = 7;

DayCode firstOfMonth(DayCode date) {
    return makeDayCode(dayCodeYear(date), dayCodeMonth(date), 1);
}

// Division rounded up: a 31-day month starting on Friday (5) gives (5 + 31 + 6) / 7 = 6 rows, a
// 28-day month starting on Sunday 34 / 7 = 4.
int weekRows(int firstWeekday, int days) {
    return (firstWeekday + days + daysPerWeek - 1) / daysPerWeek;
}

} // namespace

std::vector<double> monthOffsets(DayCode minimumDate, DayCode maximumDate) {
    if (!isDayCode(minimumDate) || !isDayCode(maximumDate) || maximumDate < minimumDate) return {};
    // Counts both end months: November 2023 to February 2024 is 12 + (2 - 11) + 1 = 4.
    const long long months = (dayCodeYear(maximumDate) - dayCodeYear(minimumDate)) * 12LL +
                             (dayCodeMonth(maximumDate) - dayCodeMonth(minimumDate)) + 1;
    const std::size_t count = std::min<std::size_t>(std::size_t(months), maximumMonths);
    std::vector<double> offsets;
    offsets.reserve(count + 1);
    int year = dayCodeYear(minimumDate);
    int month = dayCodeMonth(minimumDate);
    int firstWeekday = dayOfWeek(firstOfMonth(minimumDate));
    double y = firstBlockTop;
    for (std::size_t index = 0; index < count; ++index) {
        offsets.push_back(y);
        const int days = daysInMonth(year, month);
        y += titleHeight + rowHeight * weekRows(firstWeekday, days);
        // Carries the weekday forward without another date lookup: after 31 days from Friday, (5 +
        // 31) % 7 = 1, a Monday.
        firstWeekday = (firstWeekday + days) % daysPerWeek;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    offsets.push_back(y);
    return offsets;
}

double columnWidth(double superviewWidth) {
    return superviewWidth > 160 ? 20 : 18;
}

double gridLeft(const platform::Rect& bounds, double colWidth) {
    return bounds.x + (bounds.width - daysPerWeek * colWidth) / 2 - 2;
}

platform::Rect dayCell(const platform::Rect& bounds, double colWidth, double rowY, int weekday) {
    return {gridLeft(bounds, colWidth) + colWidth * weekday + 3, rowY - 1, colWidth, rowHeight};
}

std::optional<std::size_t> monthAt(const std::vector<double>& offsets, double y) {
    // The comparisons are negated so that a NaN fails them too.
    if (offsets.size() < 2 || !(y >= offsets.front()) || !(y <= offsets.back())) return std::nullopt;
    // The last offset not above y; a y on the boundary belongs to the block above it.
    const auto above = std::lower_bound(offsets.begin(), offsets.end(), y);
    const std::size_t index = std::size_t(above - offsets.begin());
    // With offsets 6, 106, 206, y = 107 finds index 2 and so month 1. Index 0 arises only for y
    // equal to the first offset, where subtracting would wrap around.
    return index == 0 ? 0 : index - 1;
}

std::optional<DayCode> dateAt(platform::Point point, const platform::Rect& bounds, double colWidth,
                              const std::vector<double>& offsets, DayCode minimumDate,
                              PeriodViewOption period) {
    // The same edge dayCell draws from: at width 180 with 20-point columns this is 20 + 1 = 21,
    // and gridLeft's 18 plus 3 is 21 as well.
    const double left = (bounds.width - daysPerWeek * colWidth) / 2 + 1;
    if (!(point.x >= bounds.x + left && point.x <= bounds.x + left + daysPerWeek * colWidth))
        return std::nullopt;
    if (offsets.size() < 2 || !(point.y < offsets.back())) return std::nullopt;
    const auto month = monthAt(offsets, point.y);
    if (!month) return std::nullopt;
    const DayCode first = addMonths(firstOfMonth(minimumDate), std::int64_t(*month));
    const int firstWeekday = dayOfWeek(first);
    const int days = daysInMonth(dayCodeYear(first), dayCodeMonth(first));
    const double colValue = (point.x - left) / colWidth;
    const double rowValue = (point.y - offsets[*month] - firstRowTop) / rowHeight;
    // Off the grid (the title above the rows, the edge right of the last column) chooses nothing.
    if (rowValue < 0 || colValue < 0) return std::nullopt;
    const int col = int(std::floor(colValue));
    const int row = int(std::floor(rowValue));
    if (col >= daysPerWeek || row >= weekRows(firstWeekday, days)) return std::nullopt;
    // With the first on a Friday (5), row 0 column 5 is day 1 and row 1 column 0 is day 3; row 0
    // column 0 gives -4, an empty cell.
    int day = daysPerWeek * row + col - firstWeekday + 1;
    switch (period) {
    case PeriodViewOption::day:
        if (day < 1 || day > days) return std::nullopt;
        break;
    case PeriodViewOption::week:
        // An empty cell before the first or after the last day shares its row with that day, so
        // clamping stays in the clicked week.
        day = std::clamp(day, 1, days);
        break;
    case PeriodViewOption::month:
    case PeriodViewOption::year:
        day = 1;
        break;
    }
    return makeDayCode(dayCodeYear(first), dayCodeMonth(first), day);
}

std::pair<DayCode, DayCode> selectedPeriod(DayCode date, PeriodViewOption period) {
    switch (period) {
    case PeriodViewOption::day:
        return {date, date};
    case PeriodViewOption::week:
        return {weekStart(date), weekEnd(date)};
    case PeriodViewOption::month:
    case PeriodViewOption::year:
        break;
    }
    return {firstOfMonth(date), lastOfMonth(date)};
}

std::size_t firstShownMonth(const std::vector<double>& offsets, std::size_t month, double visibleHeight) {
    std::size_t first = month;
    // Needs month + 1 to be a valid index. For month 5 the second test lets first fall to 2 and no
    // further, as 2 + 3 > 5 is false.
    while (first > 0 && first + 3 > month && offsets[month + 1] - offsets[first - 1] < visibleHeight)
        --first;
    return first;
}

std::pair<double, double> todayFrameGrowth(bool selected, PeriodViewOption period) {
    if (!selected) return {0, 1};
    switch (period) {
    case PeriodViewOption::day:
        return {2, 2};
    case PeriodViewOption::week:
        return {0, 2};
    case PeriodViewOption::month:
        return {0, 1};
    case PeriodViewOption::year:
        break;
    }
    return {0, 0};
}

} // namespace CalendarLayout
