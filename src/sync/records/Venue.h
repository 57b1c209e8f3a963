#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/core/TimeInterval.h"
#include "sync/dates/DayCode.h"
#include "sync/records/ValueTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RinkStore;
class WeeklySchedule;

// A sheet of ice or a room of a rink, with its weeks once the schedules file has been read.
// Held by std::shared_ptr; its fields are guarded by the store's lock.
class Venue final : public std::enable_shared_from_this<Venue>, platform::InstanceCounted<Venue> {
public:
    Venue(std::int64_t venueID, VenueKind venueKind, std::string name, std::string note,
          std::int64_t displayOrder, std::weak_ptr<RinkStore> rinkData);

    // The owning store, not owned: a venue whose store is gone finds no week and asks for nothing.
    const std::weak_ptr<RinkStore> rinkData;
    const std::int64_t venueID;
    VenueKind venueKind;
    std::string name;
    std::string note;
    std::int64_t displayOrder;
    std::optional<platform::TimeInterval> schedulesFileDate;
    bool schedulesFilesRead = false;
    // Ascending by weekOf.
    std::optional<std::vector<std::shared_ptr<WeeklySchedule>>> schedulesCache;

    // Assigns what differs; true when anything did.
    bool update(VenueKind kind, const std::string& name, const std::string& note, std::int64_t displayOrder);
    // The name, or the kind's text when the name is empty.
    std::string title() const;
    // The week starting on the given Sunday, when it lies within the store's published weeks and
    // the schedules file lists it. Reads the schedules file first when it has not been read.
    std::shared_ptr<WeeklySchedule> weeklySchedule(DayCode week);
};
