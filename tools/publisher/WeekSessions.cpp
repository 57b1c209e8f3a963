/*
 * Expands the weekly pattern into one entry per listed day, then applies the requested week's
 * changes in order. Sorting must precede the gap pass, which compares only neighbours. That pass
 * fills a second list, so inserted resurfaces are never compared themselves.
 */
#include "publisher/WeekSessions.h"

#include <algorithm>

namespace {
bool isResurface(const ScheduledSession& s) {
    return s.session.kind == SessionKind::resurface;
}
int end(const ScheduledSession& s) {
    return s.session.start + s.session.duration;
}
} // namespace

std::vector<ScheduledSession> weekSessions(const VenueDescription& venue, int week) {
    std::vector<ScheduledSession> sessions;
    for (const PatternEntry& entry : venue.pattern)
        for (int day : entry.days)
            sessions.push_back({day, entry.session});
    for (const ScheduleChange& change : venue.changes) {
        if (change.week != week) continue;
        // Cancelling before adding lets one change replace a session with another at the same
        // start.
        if (change.cancelStart)
            std::erase_if(sessions, [&](const ScheduledSession& s) {
                return s.day == change.day && s.session.start == *change.cancelStart;
            });
        if (change.added) sessions.push_back({change.day, *change.added});
    }
    const auto byDayAndStart = [](const ScheduledSession& a, const ScheduledSession& b) {
        return a.day != b.day ? a.day < b.day : a.session.start < b.session.start;
    };
    std::stable_sort(sessions.begin(), sessions.end(), byDayAndStart);
    // With zero, back-to-back sessions would pass the gap test below and gain zero-length
    // resurfaces.
    if (venue.resurfaceMinutes == 0) return sessions;

    std::vector<ScheduledSession> resurfaced;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        resurfaced.push_back(sessions[i]);
        if (i + 1 == sessions.size()) break;
        const ScheduledSession& next = sessions[i + 1];
        // With 15 resurface minutes, a session ending at 660 gets one if the next starts at 675,
        // but not at 674; overlaps give a negative gap.
        if (next.day == sessions[i].day && !isResurface(sessions[i]) && !isResurface(next) &&
            next.session.start - end(sessions[i]) >= venue.resurfaceMinutes)
            resurfaced.push_back(
                {sessions[i].day,
                 {SessionKind::resurface, end(sessions[i]), venue.resurfaceMinutes, "", ""}});
    }
    return resurfaced;
}
