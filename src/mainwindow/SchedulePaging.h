#pragma once

#include "shell/ScheduleViewOption.h"
#include "sync/dates/DayCode.h"

// Where the schedule pager's pages stand: the day (daily) or the week's Sunday (weekly) that the
// page at an offset of -1, 0 or +1 from displayDate shows, where a turn moves displayDate, and
// whether the rink's weeks go on that way.

DayCode schedulePageTarget(ScheduleViewOption option, DayCode displayDate, int offset);

// displayDate after a turn: a day on, or the Sunday of the week before or after.
DayCode turnedDisplayDate(ScheduleViewOption option, DayCode displayDate, bool forward);

// Whether a page lies before the current one (its day not before firstWeek) or after it (not after
// the Saturday of lastWeek). A bound or a target that is no date allows no page.
bool schedulePageExists(ScheduleViewOption option, DayCode displayDate, bool forward, DayCode firstWeek,
                        DayCode lastWeek);
