/*
 * Answers a venue's title and finds its schedule for a given week. Each method first locks the
 * weak pointer to the store, then works on the fields under that store's lock; with the store
 * gone, update and weeklySchedule give up, while title still answers. weeklySchedule has the
 * schedules file read before it searches the cached weeks for the first time.
 */
#include "sync/records/Venue.h"

#include "sync/records/RinkStore.h"
#include "sync/records/WeeklySchedule.h"

namespace {

const char* kindTitle(VenueKind kind) {
    switch (kind) {
    case VenueKind::other:
        return "Other";
    case VenueKind::iceSheet:
        return "Ice Rink";
    case VenueKind::artificialIce:
        return "Artificial Ice";
    case VenueKind::lockerRoom:
        return "Locker Room";
    case VenueKind::danceRoom:
        return "Dance Room";
    case VenueKind::partyRoom:
        return "Party Room";
    case VenueKind::meetingRoom:
        return "Meeting Room";
    case VenueKind::classRoom:
        return "Classroom";
    }
    // Reached only by a value that is no enumerator, which a cast to VenueKind can produce.
    return "Other";
}

} // namespace

Venue::Venue(std::int64_t venueID, VenueKind venueKind, std::string name, std::string note,
             std::int64_t displayOrder, std::weak_ptr<RinkStore> rinkData)
    : rinkData(std::move(rinkData)), venueID(venueID), venueKind(venueKind), name(std::move(name)),
      note(std::move(note)), displayOrder(displayOrder) {}

bool Venue::update(VenueKind kind, const std::string& newName, const std::string& newNote,
                   std::int64_t newDisplayOrder) {
    const auto store = rinkData.lock();
    if (!store) return false;
    std::lock_guard guard(store->storeLock());
    // Compared before the assignments below, which would make every field equal.
    const bool changed =
        kind != venueKind || newName != name || newNote != note || newDisplayOrder != displayOrder;
    venueKind = kind;
    name = newName;
    note = newNote;
    displayOrder = newDisplayOrder;
    return changed;
}

std::string Venue::title() const {
    // Without its store nothing changes the fields any more.
    const auto store = rinkData.lock();
    std::unique_lock<std::recursive_mutex> guard;
    if (store) guard = std::unique_lock(store->storeLock());
    return name.empty() ? kindTitle(venueKind) : name;
}

std::shared_ptr<WeeklySchedule> Venue::weeklySchedule(DayCode week) {
    const auto store = rinkData.lock();
    if (!store) return nullptr;
    bool read = false;
    {
        // The flag is copied so that the lock is released again before the file is read.
        std::lock_guard guard(store->storeLock());
        read = schedulesFilesRead;
    }
    if (!read) store->readSchedulesFile(*this);
    if (week < store->firstWeek() || week > store->lastWeek()) return nullptr;
    std::lock_guard guard(store->storeLock());
    if (!schedulesCache) return nullptr;
    const auto& weeks = *schedulesCache;
    std::int64_t low = 0;
    // Signed, since high falls to -1 for an empty list or a week before the first. With three
    // weeks and the last one wanted, middle is 1, low becomes 2, and middle 2 finds it.
    std::int64_t high = static_cast<std::int64_t>(weeks.size()) - 1;
    while (low <= high) {
        const std::int64_t middle = (low + high) / 2;
        const DayCode found = weeks[static_cast<std::size_t>(middle)]->weekOf;
        if (found > week)
            high = middle - 1;
        else if (found < week)
            low = middle + 1;
        else
            return weeks[static_cast<std::size_t>(middle)];
    }
    return nullptr;
}
