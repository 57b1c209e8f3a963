#pragma once

#include <string_view>

// An hour of the day (0-23) as a 12-hour clock shows it.
struct TwelveHourClock {
    long hour;             // 1-12
    std::string_view half; // "am" or "pm"
};
TwelveHourClock twelveHourClock(int hour);
