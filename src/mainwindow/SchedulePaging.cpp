/*
 * Works out the date a page shows and whether the rink's weeks reach it; a turn is a page at
 * offset 1 or -1.
 */
#include "mainwindow/SchedulePaging.h"

DayCode schedulePageTarget(ScheduleViewOption option, DayCode displayDate, int offset) {
    if (option == ScheduleViewOption::daily)
        return offset > 0 ? nextDay(displayDate) : offset < 0 ? previousDay(displayDate) : displayDate;
    // Weekly pages count from the Sunday: from a Wednesday, one page on is the Sunday 4 days
    // later, not the next Wednesday.
    const DayCode week = weekStart(displayDate);
    return offset > 0 ? addDays(week, 7) : offset < 0 ? subtractDays(week, 7) : week;
}

DayCode turnedDisplayDate(ScheduleViewOption option, DayCode displayDate, bool forward) {
    return schedulePageTarget(option, displayDate, forward ? 1 : -1);
}

bool schedulePageExists(ScheduleViewOption option, DayCode displayDate, bool forward, DayCode firstWeek,
                        DayCode lastWeek) {
    const DayCode target = turnedDisplayDate(option, displayDate, forward);
    // A bound that is no date (its week has no start or end) allows nothing.
    const DayCode bound = forward ? weekEnd(lastWeek) : weekStart(firstWeek);
    if (target == 0 || bound == 0) return false;
    // The bound itself still has a page.
    return forward ? target <= bound : target >= bound;
}
