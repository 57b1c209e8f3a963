/*
 * Formats day codes and moments as English text. The day-code functions take a year of 0 as the
 * sign of no date and answer an empty string. The moment functions test isRepresentableDate before
 * they ask the calendar for components, so values that are not finite or lie too far out do not
 * reach it. The hour and its am or pm half both come from twelveHourClock.
 */
#include "sync/dates/DateText.h"

#include "platform/core/Calendar.h"
#include "sync/dates/TwelveHourClock.h"

#include <cmath>
#include <fmt/format.h>
#include <fmt/printf.h>

namespace {

// Years of this millennium are shown by their last digits (2024 as 24), others in full.
long shortYear(int year) {
    // 2005 gives 5, which the callers' two-digit format prints as 05; 1999 stays 1999.
    return year >= 2000 && year <= 2999 ? year - 2000 : year;
}

} // namespace

std::string shortDateText(DayCode code) {
    if (dayCodeYear(code) == 0) return "";
    return fmt::sprintf("%ld/%ld/%02ld", long(dayCodeMonth(code)), long(dayCodeDay(code)),
                        shortYear(dayCodeYear(code)));
}

std::string longDateText(DayCode code) {
    if (dayCodeYear(code) == 0) return "";
    return fmt::format("{} {}, {}", monthName(dayCodeMonth(code)), dayCodeDay(code), dayCodeYear(code));
}

std::string longDateTextWithWeekday(DayCode code) {
    if (dayCodeYear(code) == 0) return "";
    return fmt::format("{}, {}", weekdayName(dayOfWeek(code)), longDateText(code));
}

bool isRepresentableDate(platform::TimeInterval date) {
    return std::isfinite(date) && std::fabs(date) <= 1e12;
}

std::string dateTimeStringFromInterval(platform::TimeInterval time) {
    // Exactly 0 is a case apart here and in dateTimeString, which calls this; dateAndTimeStrings
    // formats 0 like other moments.
    if (time == 0.0) return "0.0";
    if (!isRepresentableDate(time)) return "?";
    const platform::DateComponents parts = platform::Calendar::components(time);
    const TwelveHourClock clock = twelveHourClock(parts.hour);
    // The year is printed in full here, while dateAndTimeStrings shortens it.
    return fmt::sprintf("%lu/%lu/%lu %ld:%02ld:%02ld %s", (unsigned long)parts.month,
                        (unsigned long)parts.day, (unsigned long)parts.year, clock.hour, long(parts.minute),
                        long(parts.second), clock.half);
}

std::string dateTimeString(std::optional<platform::TimeInterval> date) {
    return date ? dateTimeStringFromInterval(*date) : "?";
}

DateAndTimeStrings dateAndTimeStrings(platform::TimeInterval date, bool withNanoseconds) {
    if (!isRepresentableDate(date)) return {"?", "?"};
    const platform::DateComponents parts = platform::Calendar::components(date);
    const TwelveHourClock clock = twelveHourClock(parts.hour);
    DateAndTimeStrings texts;
    texts.date = fmt::sprintf("%s  %ld/%ld/%02ld", weekdayAbbreviation(parts.weekday), long(parts.month),
                              long(parts.day), shortYear(parts.year));
    // The nanoseconds are padded to nine digits because they stand after the point: 5000 must read
    // .000005000, not .5000.
    texts.time = withNanoseconds ? fmt::sprintf("%ld:%02ld:%02ld.%09ld %s", clock.hour, long(parts.minute),
                                                long(parts.second), parts.nanosecond, clock.half)
                                 : fmt::sprintf("%ld:%02ld:%02ld %s", clock.hour, long(parts.minute),
                                                long(parts.second), clock.half);
    return texts;
}
