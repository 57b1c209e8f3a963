/*
 * Sorts venues for display and picks them out of a rink's list by ID.
 */
#include "schedule/VenueOrder.h"

#include <algorithm>
#include <cctype>

namespace {

// Negative, zero or positive as a sorts before, with or after b, ignoring ASCII case.
int compareWithoutCase(const std::string& a, const std::string& b) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char for
    // bytes above 127.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const auto n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const int d = lower(static_cast<unsigned char>(a[i])) - lower(static_cast<unsigned char>(b[i]));
            d != 0)
            return d;
    // The shared length matches, so the shorter name goes first: "Rink" before "rink 2".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

void sortVenues(VenueList& venues) {
    // Being stable, it leaves "Main" and "MAIN" of equal order and kind as they came.
    std::stable_sort(venues.begin(), venues.end(), [](const auto& a, const auto& b) {
        if (a->displayOrder != b->displayOrder) return a->displayOrder < b->displayOrder;
        if (a->venueKind != b->venueKind) return int(a->venueKind) < int(b->venueKind);
        return compareWithoutCase(a->name, b->name) < 0;
    });
}

VenueList chosenVenues(const VenueList& venues, const std::vector<std::int64_t>& ids) {
    VenueList chosen;
    // An ID listed twice adds its venue twice.
    for (const std::int64_t id : ids) {
        const auto found = std::find_if(venues.begin(), venues.end(),
                                        [id](const auto& venue) { return venue->venueID == id; });
        if (found != venues.end()) chosen.push_back(*found);
    }
    sortVenues(chosen);
    return chosen;
}
