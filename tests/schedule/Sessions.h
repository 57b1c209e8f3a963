#pragma once

#include "sync/records/WeeklySchedule.h"

#include <memory>
#include <string>

// Sessions of no week, for the schedule views' pure functions.
inline std::shared_ptr<const ScheduleItem> session(std::int64_t day, std::int64_t time, std::int64_t duration,
                                                   SessionKind kind = SessionKind::publicSession,
                                                   std::string subtitle = {}, std::string note = {}) {
    return WeekSessions::single(kind, day, time, duration, subtitle, note, {});
}
