/*
 * Assigns a clock tick to its calendar day or to the day before; previousRange is read only while
 * loadedDay is 0.
 */
#include "schedule/TodayDayBoundary.h"

namespace {

constexpr int minutesPerDay = 1440;

// With a range of 360 to 1500, minute 30 passes (1470 ≤ 1500) and minute 61 does not (1501).
bool isLateEvening(int minute, DayRange range) {
    return minute < range.startOfDay && minute + minutesPerDay <= range.endOfDay;
}

} // namespace

ScheduleMoment scheduleMoment(DayCode calendarDay, int calendarMinute, DayCode loadedDay,
                              DayRange loadedRange, const std::optional<DayRange>& previousRange) {
    const DayCode previous = previousDay(calendarDay);
    const bool late = loadedDay == previous ? isLateEvening(calendarMinute, loadedRange)
                      : loadedDay == 0      ? previousRange && isLateEvening(calendarMinute, *previousRange)
                                            : false;
    if (late) return {previous, calendarMinute + minutesPerDay};
    return {calendarDay, calendarMinute};
}
