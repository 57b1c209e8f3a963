#pragma once

#include "platform/core/InstanceCounted.h"
#include "sync/records/SessionKind.h"

#include <cstdint>
#include <memory>
#include <string>

class WeeklySchedule;

// One session of a venue's week. Fixed once made.
class ScheduleItem final : platform::InstanceCounted<ScheduleItem> {
public:
    ScheduleItem(SessionKind kind, std::int64_t day, std::int64_t time, std::int64_t duration,
                 std::string subtitle, std::string note, std::weak_ptr<const WeeklySchedule> weeklySchedule);

    const SessionKind kind;
    const std::int64_t day;      // 0 = Sunday ... 6 = Saturday
    const std::int64_t time;     // start minute of the day; 1440 or more after midnight
    const std::int64_t duration; // minutes
    const std::string subtitle;
    const std::string note;
    // The owning week, not owned; without it the item has no date.
    const std::weak_ptr<const WeeklySchedule> weeklySchedule;

    // "Freestyle — Patch", or the kind's name or the subtitle alone.
    std::string title() const;
    // The same on two lines.
    std::string twoLineTitle() const;
    // Weekday, date, times, length, kind, subtitle and note, one per line.
    std::string tooltip() const;

private:
    std::string titleWithSeparator(const char* separator) const;
};
