#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/core/TimeInterval.h"
#include "sync/dates/DayCode.h"
#include "sync/records/ValueTypes.h"
#include "sync/records/WeekSessions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Venue;

// One week of a venue's sessions, decoded from its cached file the first time it is asked for.
// Held by std::shared_ptr; its fields are guarded by the store's lock.
class WeeklySchedule final : public std::enable_shared_from_this<WeeklySchedule>,
                             platform::InstanceCounted<WeeklySchedule> {
public:
    WeeklySchedule(std::weak_ptr<Venue> venue, DayCode weekOf, platform::TimeInterval fileDate);

    // The owning venue, not owned: a week whose venue or store is gone answers none and asks for nothing.
    const std::weak_ptr<Venue> venue;
    const DayCode weekOf; // the Sunday that starts the week
    platform::TimeInterval fileDate;
    std::shared_ptr<const WeekSessions> cachedItems;
    DownloadStatus downloadStatus;

    // "venue-7_week-2025-01-05.b1".
    static std::string fileName(std::int64_t venueID, DayCode weekOf);

    // The sessions, from memory or from the cached file when its date is exactly fileDate; else
    // the file is requested (while the status is idle) and the answer is none. A cached file that
    // breaks the layout sets the status to invalidData. Main thread.
    std::optional<ScheduleItems> items();
};
