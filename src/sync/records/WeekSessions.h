#pragma once

#include "platform/core/InstanceBlockCount.h"
#include "sync/records/ScheduleItem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DataDecoder;
class WeeklySchedule;

// A week's sessions, never changed in place: a new week of sessions replaces them.
using ScheduleItems = std::vector<std::shared_ptr<const ScheduleItem>>;

// The sessions of one weekly file in one block with their texts: decoding a week allocates a few
// blocks for all its sessions rather than one for each, and a session keeps its place (and so its
// identity) for as long as anyone holds the block or a session of it. The sessions need no
// destruction of their own. Held by std::shared_ptr.
class WeekSessions final : public std::enable_shared_from_this<WeekSessions> {
public:
    // The owning week, not owned.
    const std::weak_ptr<const WeeklySchedule> weeklySchedule;

    bool empty() const { return sessions.empty(); }
    std::size_t size() const { return sessions.size(); }
    // A handle to each session, in file order, each keeping the block alive.
    ScheduleItems items() const;

    // The count and the sessions of a weekly file, read after its date. None when the data ends
    // early, the count is negative or larger than the data could hold, or a kind or a weekday is
    // out of range.
    static std::shared_ptr<const WeekSessions> decode(DataDecoder& decoder,
                                                      std::weak_ptr<const WeeklySchedule> owner);
    // A session of no weekly file, in a block of its own that keeps a copy of its texts.
    static std::shared_ptr<const ScheduleItem> single(SessionKind kind, std::int64_t day, std::int64_t time,
                                                      std::int64_t duration, std::string_view subtitle,
                                                      std::string_view note,
                                                      std::weak_ptr<const WeeklySchedule> owner);

    explicit WeekSessions(std::weak_ptr<const WeeklySchedule> owner);

private:
    std::string text; // the bytes that the sessions' texts view
    std::vector<ScheduleItem> sessions;
    platform::InstanceBlockCount<ScheduleItem> counted;
};
