#pragma once

#include "platform/core/TimeInterval.h"
#include "platform/core/TimeZone.h"
#include "sync/dates/DayCode.h"

// The rink's "now" as its clock shows it and as its schedule counts it.
struct RinkClockTick {
    // The rink's local date and minute of the day.
    DayCode clockDay = 0;
    int clockMinute = 0;
    // Minutes after midnight that still fall in the schedule day range belong to the day before,
    // from minute 1440 on.
    DayCode scheduleDay = 0;
    int scheduleMinute = 0;
    bool operator==(const RinkClockTick&) const = default;
};

RinkClockTick rinkClockTick(platform::TimeInterval now, const platform::TimeZone& zone, int startOfDay,
                            int endOfDay);
