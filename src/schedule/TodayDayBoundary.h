#pragma once

#include "schedule/TimeAxis.h"
#include "sync/dates/DayCode.h"

#include <optional>

// The schedule day and minute of a clock tick. A tick after midnight still belongs to the previous
// day's late evening while that day is the loaded one and its sessions reach the tick; with no day
// loaded yet, while the previous day's own range reaches it. Judging by any other loaded day would
// flip between two days whose sessions end past midnight at different times.
struct ScheduleMoment {
    DayCode day;
    int minute;
    bool operator==(const ScheduleMoment&) const = default;
};

// loadedDay 0: none loaded; previousRange: the range of the calendar day's previous day, asked
// for only then.
ScheduleMoment scheduleMoment(DayCode calendarDay, int calendarMinute, DayCode loadedDay,
                              DayRange loadedRange, const std::optional<DayRange>& previousRange);
