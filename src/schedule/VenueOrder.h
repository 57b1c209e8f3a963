#pragma once

#include "sync/records/Venue.h"

#include <cstdint>
#include <memory>
#include <vector>

using VenueList = std::vector<std::shared_ptr<Venue>>;

// The order of venues on the schedule's buttons, chime menu, daily columns and header: ascending
// display order, then kind, then name without regard to case.
void sortVenues(VenueList& venues);

// The venues of `ids` in the rink's `venues`, the first match of each ID, IDs without a venue left
// out; sorted with sortVenues.
VenueList chosenVenues(const VenueList& venues, const std::vector<std::int64_t>& ids);
