#pragma once

#include "sync/dates/DayCode.h"
#include "sync/records/SessionKind.h"
#include "sync/records/WeeklySchedule.h"

#include <functional>
#include <string>

// The texts of the main window's item-info field about what lies under the mouse on a schedule.

using SessionNameFunction = std::function<std::string(SessionKind)>;

// A session on the day `date`: weekday, date, start and end, length, the kind's name (from
// `sessionName`) with the subtitle, and the note. A session after midnight is named by the next
// day and its time after midnight.
std::string sessionInfoText(const ScheduleItem& session, DayCode date,
                            const SessionNameFunction& sessionName);

// The free time from minute `from` to minute `to` of the day `date`.
std::string idleInfoText(DayCode date, int from, int to);

// The free time between two sessions of a venue on a daily page.
std::string gapInfoText(DayCode date, int from, int to);

// What lies at the minute among the sessions for which `counts` holds, on the day `date`: the
// session there, the free time between the sessions around it (in `freeText`), or "" before the
// first and after the last. The sessions are searched in their order.
std::string itemInfoAt(const ScheduleItems& sessions, const std::function<bool(const ScheduleItem&)>& counts,
                       DayCode date, int minute, const SessionNameFunction& sessionName,
                       std::string (*freeText)(DayCode, int, int));

// What lies at the minute of a day of the week starting on weekOf: the session there, the free
// time between the sessions around it, or "" before the day's first session and after its last.
// The sessions are searched in their order.
std::string weeklyItemInfo(const ScheduleItems& sessions, DayCode weekOf, int day, int minute,
                           const SessionNameFunction& sessionName);
