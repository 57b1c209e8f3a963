#pragma once

#include <memory>

class RinkData;
class Venue;

// The rink's venue of the smallest display order, the first on a tie; none without venues.
std::shared_ptr<Venue> firstVenue(RinkData& rink);
