/*
 * Finds the venue to show first by a single pass over the rink's list.
 */
#include "shell/FirstVenue.h"

#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <mutex>

std::shared_ptr<Venue> firstVenue(RinkData& rink) {
    const RinkData::Venues venues = rink.venues();
    // Held while the display orders are read, but taken only after venues() has returned.
    const std::lock_guard lock(rink.storeLock());
    const auto first = std::min_element(venues.begin(), venues.end(), [](const auto& a, const auto& b) {
        return a->displayOrder < b->displayOrder;
    });
    return first == venues.end() ? nullptr : *first;
}
