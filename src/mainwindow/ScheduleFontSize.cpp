/*
 * Sorts the schedule's views into font size modes, gives each mode its order of fallbacks for a
 * remembered size, and steps a size within fontSizeRange.
 */
#include "mainwindow/ScheduleFontSize.h"

#include "mainwindow/SettingRange.h"

#include <array>

using Mode = ScheduleFontSizeMode;

ScheduleFontSizeMode scheduleFontSizeMode(ScheduleViewOption option, std::size_t dailyVenueCount, bool fit) {
    if (option == ScheduleViewOption::weekly) return fit ? Mode::weeklyFit : Mode::weeklyScroll;
    // No venue counts as single: 0 and 1 give the single modes, 2 the multi modes.
    if (dailyVenueCount < 2) return fit ? Mode::dailySingleFit : Mode::dailySingleScroll;
    return fit ? Mode::dailyMultiFit : Mode::dailyMultiScroll;
}

const std::vector<ScheduleFontSizeMode>& scheduleFontSizeChain(ScheduleFontSizeMode mode) {
    static const std::array<std::vector<Mode>, 6> chains{{
        {Mode::weeklyFit, Mode::weeklyScroll, Mode::dailyMultiFit, Mode::dailySingleFit},
        {Mode::weeklyScroll, Mode::weeklyFit, Mode::dailyMultiScroll, Mode::dailySingleScroll},
        {Mode::dailySingleFit, Mode::dailyMultiFit, Mode::weeklyFit},
        {Mode::dailySingleScroll, Mode::dailyMultiScroll, Mode::weeklyScroll},
        {Mode::dailyMultiFit, Mode::dailySingleFit},
        {Mode::dailyMultiScroll, Mode::dailySingleScroll, Mode::weeklyScroll},
    }};
    // The mode's value is the index, so the chains must stand in the order of the enum.
    return chains[std::size_t(mode)];
}

// A size restored from older settings may lie off the half-point steps; a step never leaves the
// range that the settings hold sizes to.
std::optional<double> steppedScheduleFontSize(double size, bool larger) {
    if (larger ? size >= fontSizeRange.maximum : size <= fontSizeRange.minimum) return std::nullopt;
    // Clamping cuts the last step short: 23.8 made larger gives 24, not 24.3.
    return fontSizeRange.clamped(size + (larger ? scheduleFontSizeStep : -scheduleFontSizeStep));
}
