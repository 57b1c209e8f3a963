#pragma once

#include "schedule/VenueOrder.h"

#include <cstdint>
#include <vector>

// The schedule's venue choices held to the venues a rink has now (in venue order): a choice the
// rink no longer has goes, and a rink with venues always has one chosen.

// The weekly venue: the chosen one while the rink has it, else the first venue; 0 without venues.
std::int64_t validWeeklyVenueID(const VenueList& venues, std::int64_t chosenID);

// The daily venues the rink still has, in the order chosen; the first venue alone when none is left.
std::vector<std::int64_t> validDailyVenueIDs(const VenueList& venues, std::vector<std::int64_t> chosenIDs);

// Whether the rink has a venue of that ID.
bool hasVenue(const VenueList& venues, std::int64_t venueID);
