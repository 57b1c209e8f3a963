/*
 * Holds chosen venues to the rink's current ones, falling back to the first venue in the list when
 * no valid choice is left.
 */
#include "mainwindow/VenueChoice.h"

#include <algorithm>

bool hasVenue(const VenueList& venues, std::int64_t venueID) {
    return std::any_of(venues.begin(), venues.end(),
                       [venueID](const auto& venue) { return venue->venueID == venueID; });
}

std::int64_t validWeeklyVenueID(const VenueList& venues, std::int64_t chosenID) {
    if (chosenID != 0 && hasVenue(venues, chosenID)) return chosenID;
    return venues.empty() ? 0 : venues.front()->venueID;
}

std::vector<std::int64_t> validDailyVenueIDs(const VenueList& venues, std::vector<std::int64_t> chosenIDs) {
    // With venues 3 and 5, a choice of 7 and 5 becomes 5; a choice of 7 alone becomes 3.
    std::erase_if(chosenIDs, [&venues](std::int64_t id) { return !hasVenue(venues, id); });
    if (chosenIDs.empty() && !venues.empty()) chosenIDs.push_back(venues.front()->venueID);
    return chosenIDs;
}
