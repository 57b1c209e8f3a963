/*
 * Turns minutes of the day and lengths of time into display text. The clock texts all go through
 * one helper that wraps the minute into a day and asks the 12-hour clock for the hour. The elapsed
 * texts first reduce the absolute value to whole units and only then split it, so that a carry
 * reaches the minutes and hours.
 */
#include "sync/dates/TimeText.h"

#include "sync/dates/TwelveHourClock.h"

#include <cmath>
#include <fmt/format.h>
#include <fmt/printf.h>

namespace {

constexpr int minutesPerDay = 1440;

// The remainder of a negative number is negative, hence the added day and the second remainder:
// -30 becomes 1410 and shows as 11:30 pm, while 1505 becomes 65 and shows as 1:05 am.
std::string twelveHourText(int minuteOfDay, bool withHalf) {
    // Times past midnight (1440 on) show as the next day's; anything else out of range wraps the same way.
    const int minute = (minuteOfDay % minutesPerDay + minutesPerDay) % minutesPerDay;
    const TwelveHourClock clock = twelveHourClock(minute / 60);
    const std::string text = fmt::sprintf("%ld:%02ld", clock.hour, long(minute % 60));
    return withHalf ? fmt::format("{} {}", text, clock.half) : text;
}

// The callers format the absolute value, so the sign has to be taken from the original seconds.
std::string signPrefix(double seconds) {
    return seconds < 0 ? "- " : "";
}

} // namespace

std::string timeOfDayString(int minuteOfDay) {
    return twelveHourText(minuteOfDay, true);
}

std::string endTimeOfDayString(int minuteOfDay) {
    return timeOfDayString(minuteOfDay);
}

std::string hoursMinutesString(int minuteOfDay) {
    return twelveHourText(minuteOfDay, false);
}

std::string durationString(int minutes) {
    // Negative lengths take this branch too: -90 gives "-90 min".
    if (minutes < 60) return fmt::format("{} min", minutes);
    if (minutes % 60 == 0) return fmt::format("{} hr", minutes / 60);
    return fmt::format("{} hr {} min", minutes / 60, minutes % 60);
}

std::string elapsedShortString(double seconds) {
    // Rounding comes before the choice of layout, so 3599.6 becomes 3600 and shows as 1:00:00, not
    // as 59:60.
    const long long whole = std::llround(std::fabs(seconds));
    if (whole < 3600)
        return signPrefix(seconds) + fmt::sprintf("%ld:%02ld", long(whole / 60), long(whole % 60));
    return signPrefix(seconds) +
           fmt::sprintf("%ld:%02ld:%02ld", long(whole / 3600), long(whole / 60 % 60), long(whole % 60));
}

std::string elapsedTimeString(double seconds) {
    // Counting in tenths keeps 1.7 from showing as 1.6 through the binary fraction.
    const long long tenths = std::llround(std::floor(std::fabs(seconds) * 10));
    // The tenths are cut, not rounded: 3725.57 gives 37255 tenths, so 3725 whole seconds and the
    // text 1:02:05.5.
    const long long whole = tenths / 10;
    if (whole < 3600)
        return signPrefix(seconds) +
               fmt::sprintf("%ld:%02ld.%ld", long(whole / 60), long(whole % 60), long(tenths % 10));
    return signPrefix(seconds) + fmt::sprintf("%ld:%02ld:%02ld.%ld", long(whole / 3600),
                                              long(whole / 60 % 60), long(whole % 60), long(tenths % 10));
}

std::string minutesOrHoursString(double seconds) {
    // Exactly 60 still reads "60 sec"; fractions are cut, so 59.9 reads "59 sec".
    if (seconds <= 60) return fmt::format("{} sec", std::llround(std::floor(seconds)));
    // Rounds to the nearest minute before splitting off hours: 90 seconds give 2 minutes, and 3590
    // seconds give 60 minutes, shown as "1 hour".
    const long long minutes = std::llround(seconds / 60);
    if (minutes < 60) return minutes == 1 ? "1 minute" : fmt::format("{} minutes", minutes);
    const long long hours = minutes / 60, rest = minutes % 60;
    if (rest != 0) return fmt::format("{} hr {} min", hours, rest);
    return hours == 1 ? "1 hour" : fmt::format("{} hours", hours);
}
