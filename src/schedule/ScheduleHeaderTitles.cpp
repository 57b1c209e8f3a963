/*
 * Computes the header's texts, type size choice and title positions from plain values, without
 * drawing or keeping state.
 */
#include "schedule/ScheduleHeaderTitles.h"

#include <fmt/format.h>

namespace {

constexpr double smallTitleLimit = 70;

} // namespace

std::vector<std::string> weeklyHeaderTitles(DayCode sunday, DayCode today) {
    std::vector<std::string> titles;
    DayCode day = sunday;
    for (int i = 0; i < 7; ++i) {
        titles.push_back(day == today ? std::string("Today")
                                      : fmt::format("{} {}/{}", weekdayAbbreviation(i), dayCodeMonth(day),
                                                    dayCodeDay(day)));
        // A day past the calendar's end stays 0.
        if (day != 0) day = nextDay(day);
    }
    return titles;
}

bool usesSmallWeeklyTitles(double columnWidth) {
    // A column of exactly 70 points still takes the normal type.
    return columnWidth < smallTitleLimit;
}

platform::Rect headerTitleRect(double x0, double cw, int i) {
    // With x0 50 and cw 80, title 2 starts at 210.
    return {x0 + i * cw, 2, cw, 15};
}
