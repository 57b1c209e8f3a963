/*
 * Converts a moment into the rink's local day and minute, and into the schedule day it counts
 * toward.
 */
#include "mainwindow/RinkClock.h"

#include "platform/core/Calendar.h"

namespace {

constexpr int minutesPerDay = 1440;

} // namespace

RinkClockTick rinkClockTick(platform::TimeInterval now, const platform::TimeZone& zone, int startOfDay,
                            int endOfDay) {
    const platform::DateComponents parts = platform::Calendar::components(now, zone);
    RinkClockTick tick;
    tick.clockDay = makeDayCode(parts.year, parts.month, parts.day);
    tick.clockMinute = parts.hour * 60 + parts.minute;
    tick.scheduleDay = tick.clockDay;
    tick.scheduleMinute = tick.clockMinute;
    // With a range of 360 to 1500, 00:30 gives 30 + 1440 = 1470 and belongs to the day before;
    // 01:30 gives 1530 and does not.
    if (tick.clockMinute < startOfDay && tick.clockMinute + minutesPerDay <= endOfDay) {
        tick.scheduleDay = previousDay(tick.clockDay);
        tick.scheduleMinute = tick.clockMinute + minutesPerDay;
    }
    return tick;
}
