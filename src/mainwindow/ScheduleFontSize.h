#pragma once

#include "shell/ScheduleViewOption.h"

#include <cstddef>
#include <optional>
#include <vector>

// The six modes whose schedule text sizes the main window remembers apart: weekly, daily with at
// most one venue (single) or with more (multi), each fitted to the height or scrolling.
enum class ScheduleFontSizeMode {
    weeklyFit,
    weeklyScroll,
    dailySingleFit,
    dailySingleScroll,
    dailyMultiFit,
    dailyMultiScroll
};

inline constexpr double defaultScheduleFontSize = 9.0;
inline constexpr double scheduleFontSizeStep = 0.5;

ScheduleFontSizeMode scheduleFontSizeMode(ScheduleViewOption option, std::size_t dailyVenueCount, bool fit);

// The modes whose remembered size a mode takes, the first present one winning.
const std::vector<ScheduleFontSizeMode>& scheduleFontSizeChain(ScheduleFontSizeMode mode);

// A size one step larger or smaller, while the size is inside 6 to 24 points; none at the limit.
std::optional<double> steppedScheduleFontSize(double size, bool larger);
