#pragma once

#include "platform/core/TimeInterval.h"
#include "platform/core/TimeZone.h"

namespace platform {

// The parts of a moment in the Gregorian calendar of one time zone.
struct DateComponents {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31
    int hour = 0;  // 0-23
    int minute = 0;
    int second = 0;
    long nanosecond = 0;
    int weekday = 0; // 0 = Sunday
};

// Splits timestamps into calendar parts and back, in a given time zone.
class Calendar final {
public:
    static DateComponents components(TimeInterval time, const TimeZone& zone = TimeZone::defaultZone());
    // The moment of the given local date and time (weekday and nanosecond ignored).
    static TimeInterval date(const DateComponents& parts, const TimeZone& zone = TimeZone::defaultZone());
};

} // namespace platform
