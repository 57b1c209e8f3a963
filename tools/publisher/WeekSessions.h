#pragma once

#include "publisher/Description.h"

#include <vector>

struct ScheduledSession {
    int day = 0; // 0 = Sunday
    SessionDescription session;
};

// The sessions of a venue in the week `week` weeks after the publication week: the weekly pattern
// with that week's changes, and a resurface after every session that the next one of the day follows
// by at least the venue's resurface time; ordered by day and start.
std::vector<ScheduledSession> weekSessions(const VenueDescription& venue, int week);
