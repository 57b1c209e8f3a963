#pragma once

#include "platform/core/InstanceCounted.h"
#include "sync/records/SessionKind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class WeekSessions;
class WeeklySchedule;

// One session of a venue's week. Fixed once made. A week's sessions live in its block
// (WeekSessions), which keeps their texts; a session made on its own keeps its own.
class ScheduleItem final {
public:
    // A session of no block, with its own texts.
    ScheduleItem(SessionKind kind, std::int64_t day, std::int64_t time, std::int64_t duration,
                 std::string subtitle, std::string note, std::weak_ptr<const WeeklySchedule> weeklySchedule);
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
    // A session of no block counts itself; a block counts its sessions at once.
    struct Own : platform::InstanceCounted<ScheduleItem> {
        Own(std::string subtitle, std::string note, std::weak_ptr<const WeeklySchedule> week)
            : subtitle(std::move(subtitle)), note(std::move(note)), week(std::move(week)) {}

        const std::string subtitle;
        const std::string note;
        const std::weak_ptr<const WeeklySchedule> week;
    };

    ScheduleItem(SessionKind kind, std::int64_t day, std::int64_t time, std::int64_t duration,
                 std::unique_ptr<Own> own);
    std::string titleWithSeparator(const char* separator) const;

    const WeekSessions* const block = nullptr; // the block that holds this session, if any
    std::unique_ptr<Own> own;                  // the texts and week of a session of no block
};
