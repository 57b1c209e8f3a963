/*
 * Builds the item-info texts and finds which one applies at a given minute. itemInfoAt walks a
 * list of sessions once and ends in a session's text, a free-time text from the function passed
 * in, or an empty string. The weekly lookup is the same walk limited to one day, with idle time as
 * its free text.
 */
#include "schedule/ItemInfoText.h"

#include "sync/dates/DateText.h"
#include "sync/dates/TextFormat.h"
#include "sync/dates/TimeText.h"

#include <fmt/format.h>

#include <string_view>

namespace {

constexpr std::int64_t minutesPerDay = 1440;

} // namespace

std::string sessionInfoText(const ScheduleItem& session, DayCode date,
                            const SessionNameFunction& sessionName) {
    std::int64_t weekday = session.day;
    std::int64_t start = session.time;
    // Times run past 1440 for sessions after midnight: day 6 at 1470 becomes day 0 at minute 30 on
    // the next date. The weekday comes from the session and not from `date`, so both must move
    // together.
    if (start >= minutesPerDay) {
        date = nextDay(date);
        weekday = (weekday + 1) % 7;
        start -= minutesPerDay;
    }
    const int length = int(session.duration);
    const std::string name = joinNonEmpty(sessionName(session.kind), session.subtitle, "\n");
    const std::string text = fmt::format("{}\n{}\n{} - {}\n({})\n\n{}", weekdayName(int(weekday)),
                                         shortDateText(date), timeOfDayString(int(start)),
                                         timeOfDayString(int(start) + length), durationString(length), name);
    return joinNonEmpty(text, session.note, "\n\n");
}

namespace {

std::string freeTimeInfoText(DayCode date, int from, int to, std::string_view label) {
    return fmt::format("{}\n{}\n{} - {}\n({})\n\n{}", weekdayName(dayOfWeek(date)), shortDateText(date),
                       timeOfDayString(from), timeOfDayString(to), durationString(to - from), label);
}

} // namespace

std::string idleInfoText(DayCode date, int from, int to) {
    return freeTimeInfoText(date, from, to, "-- Idle --");
}

std::string gapInfoText(DayCode date, int from, int to) {
    return freeTimeInfoText(date, from, to, "-- Gap --");
}

std::string itemInfoAt(const ScheduleItems& sessions, const std::function<bool(const ScheduleItem&)>& counts,
                       DayCode date, int minute, const SessionNameFunction& sessionName,
                       std::string (*freeText)(DayCode, int, int)) {
    // The end of the latest counted session passed so far; 0 means none yet.
    std::int64_t previousEnd = 0;
    for (const auto& session : sessions) {
        if (!counts(*session)) continue;
        // With sessions at 600-660 and 720-780, minute 690 gives the free time 660 to 720. Minute
        // 590 has no session before it, so the walk goes on and ends in an empty text.
        if (minute < session->time) {
            if (previousEnd > 0) return freeText(date, int(previousEnd), int(session->time));
            continue;
        }
        previousEnd = session->time + session->duration;
        // The end is exclusive: minute 660 already lies in the free time after a session ending at
        // 660.
        if (minute < previousEnd) return sessionInfoText(*session, date, sessionName);
    }
    return "";
}

std::string weeklyItemInfo(const ScheduleItems& sessions, DayCode weekOf, int day, int minute,
                           const SessionNameFunction& sessionName) {
    return itemInfoAt(
        sessions, [day](const ScheduleItem& session) { return session.day == day; }, addDays(weekOf, day),
        minute, sessionName, idleInfoText);
}
