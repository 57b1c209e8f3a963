/*
 * Checks the sorting of venues and the picking of chosen ones by ID, comparing plain lists of IDs.
 */
#include "schedule/VenueOrder.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<Venue> venue(std::int64_t id, std::int64_t order, VenueKind kind, std::string name) {
    return std::make_shared<Venue>(id, kind, std::move(name), "", order, std::weak_ptr<RinkStore>());
}

std::vector<std::int64_t> ids(const VenueList& venues) {
    std::vector<std::int64_t> result;
    for (const auto& v : venues)
        result.push_back(v->venueID);
    return result;
}

} // namespace

// Orders 0 and 1 put 6 and 2 first. Among those of order 2, 3 leads by its kind, then the ice
// sheets go by name: A, b, Bb. A comparison with case would put Bb before b and give 4, 5, 1.
TEST(VenueOrder, DisplayOrderThenKindThenNameWithoutCase) {
    VenueList venues{venue(1, 2, VenueKind::iceSheet, "b"),  venue(2, 1, VenueKind::lockerRoom, "A"),
                     venue(3, 2, VenueKind::other, "z"),     venue(4, 2, VenueKind::iceSheet, "A"),
                     venue(5, 2, VenueKind::iceSheet, "Bb"), venue(6, 0, VenueKind::classRoom, "")};
    sortVenues(venues);
    EXPECT_EQ(ids(venues), (std::vector<std::int64_t>{6, 2, 3, 4, 1, 5}));
}

TEST(VenueOrder, ChosenVenuesFollowTheOrderAndSkipUnknownIDs) {
    const VenueList venues{venue(7, 1, VenueKind::iceSheet, "North"),
                           venue(12, 2, VenueKind::iceSheet, "South")};
    // The result keeps the order of the venue list, not that of the requested IDs.
    EXPECT_EQ(ids(chosenVenues(venues, {12, 7})), (std::vector<std::int64_t>{7, 12}));
    EXPECT_EQ(ids(chosenVenues(venues, {99, 12})), (std::vector<std::int64_t>{12}));
    EXPECT_TRUE(chosenVenues(venues, {}).empty());
}
