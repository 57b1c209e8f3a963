#pragma once

#include "sync/records/SessionKind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class WeekSessions;
class WeeklySchedule;

// One session of a venue's week. Fixed once made. Every session lives in a block (WeekSessions)
// that keeps its texts: a week's sessions in the week's block, a session made on its own in a
// block of its own (WeekSessions::single).
class ScheduleItem final {
public:
    // What only a block can make: a session of the block, whose texts lie in the block.
    class InBlock {
        friend class WeekSessions;
        InBlock() = default;
    };
    ScheduleItem(InBlock, const WeekSessions& block, SessionKind kind, std::int64_t day, std::int64_t time,
                 std::int64_t duration, std::string_view subtitle, std::string_view note)
        : kind(kind), day(day), time(time), duration(duration), subtitle(subtitle), note(note),
          block(&block) {}
    ScheduleItem(ScheduleItem&&) = default;

    const SessionKind kind;
    const std::int64_t day;      // 0 = Sunday ... 6 = Saturday
    const std::int64_t time;     // start minute of the day; 1440 or more after midnight
    const std::int64_t duration; // minutes
    const std::string_view subtitle;
    const std::string_view note;

    // The owning week, not owned; without it the item has no date.
    std::weak_ptr<const WeeklySchedule> weeklySchedule() const;

    // "Freestyle — Patch", or the kind's name or the subtitle alone.
    std::string title() const;
    // The same on two lines.
    std::string twoLineTitle() const;
    // Weekday, date, times, length, kind, subtitle and note, one per line.
    std::string tooltip() const;

private:
    std::string titleWithSeparator(const char* separator) const;

    const WeekSessions* const block; // the block that holds this session
};
