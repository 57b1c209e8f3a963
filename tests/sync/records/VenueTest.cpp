/*
 * Checks how a venue picks its title, reports changed fields and looks up a week. The title and
 * update tests build a bare Venue over a fake store whose folder does not exist. The week tests
 * share a fixture: the fake store holds the published range, and its callback fills the venue's
 * list of weeks when the schedules file would be read. A lookup therefore passes through the
 * range, the read flag and the list, and the store's read counter shows when the file was
 * consulted.
 */
#include "sync/records/Venue.h"
#include "support/FakeRinkStore.h"
#include "sync/records/WeeklySchedule.h"

#include <gtest/gtest.h>

using support::FakeRinkStore;

namespace {

TEST(VenueTitle, IsTheNameOrTheKindsText) {
    std::shared_ptr<FakeRinkStore> store = std::make_shared<FakeRinkStore>("/nonexistent");
    const struct {
        VenueKind kind;
        const char* name;
        const char* title;
    } cases[] = {
        {VenueKind::classRoom, "", "Classroom"},
        {VenueKind::other, "", "Other"},
        {VenueKind::iceSheet, "", "Ice Rink"},
        {VenueKind::artificialIce, "", "Artificial Ice"},
        {VenueKind::lockerRoom, "", "Locker Room"},
        {VenueKind::danceRoom, "", "Dance Room"},
        {VenueKind::partyRoom, "", "Party Room"},
        {VenueKind::meetingRoom, "", "Meeting Room"},
        {VenueKind::iceSheet, "North Rink", "North Rink"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Venue(1, c.kind, c.name, "", 0, store).title(), c.title);
}

TEST(VenueUpdate, AssignsAndTellsWhetherAnythingDiffered) {
    std::shared_ptr<FakeRinkStore> store = std::make_shared<FakeRinkStore>("/nonexistent");
    Venue venue(1, VenueKind::iceSheet, "North", "", 1, store);
    // The same four values again count as no change. After that one differing field, here the
    // order going from 1 to 2, is enough for true.
    EXPECT_FALSE(venue.update(VenueKind::iceSheet, "North", "", 1));
    EXPECT_TRUE(venue.update(VenueKind::iceSheet, "North", "", 2));
    EXPECT_EQ(venue.displayOrder, 2);
    EXPECT_TRUE(venue.update(VenueKind::partyRoom, "Party", "Upstairs", 2));
    EXPECT_EQ(venue.venueKind, VenueKind::partyRoom);
    EXPECT_EQ(venue.name, "Party");
    EXPECT_EQ(venue.note, "Upstairs");
}

class VenueWeeksTest : public testing::Test {
protected:
    void SetUp() override {
        store->first = week(2);
        store->last = week(7);
        // Weeks 0 to 9, as the schedules file would list them.
        store->onReadSchedulesFile = [this](Venue& v) {
            std::vector<std::shared_ptr<WeeklySchedule>> weeks;
            for (int i = 0; i < 10; ++i)
                weeks.push_back(std::make_shared<WeeklySchedule>(v.weak_from_this(), week(i), 0));
            v.schedulesCache = weeks;
            v.schedulesFilesRead = true;
        };
    }
    // Day n weeks after 5 January 2025, so week(1) is 12 January and week(2), the first published
    // one, is 19 January.
    static DayCode week(int n) { return addDays(makeDayCode(2025, 1, 5), 7 * n); }

    // Must stay above venue: members are initialised in order of declaration, and the venue is
    // built from this store.
    std::shared_ptr<FakeRinkStore> store = std::make_shared<FakeRinkStore>("/nonexistent");
    std::shared_ptr<Venue> venue = std::make_shared<Venue>(3, VenueKind::iceSheet, "", "", 0, store);
};

TEST_F(VenueWeeksTest, FindsTheWeeksWithinThePublishedRangeOnly) {
    for (int n = 0; n < 10; ++n) {
        const auto found = venue->weeklySchedule(week(n));
        if (n >= 2 && n <= 7) {
            ASSERT_TRUE(found) << n;
            EXPECT_EQ(found->weekOf, week(n));
            EXPECT_EQ(found->venue.lock(), venue);
        } else {
            EXPECT_FALSE(found) << n;
        }
    }
    // Ten lookups cost one read, because the callback set schedulesFilesRead.
    EXPECT_EQ(store->schedulesFileReads, 1);
    // A date inside the range still has to be the first day of a listed week; the day after
    // week(3) matches none.
    EXPECT_FALSE(venue->weeklySchedule(addDays(week(3), 1)));
}

TEST_F(VenueWeeksTest, AWeekInRangeThatTheListLacksIsNone) {
    // This lookup is made only to fill schedulesCache, which the next line dereferences.
    venue->weeklySchedule(week(2));
    // The list starts at week 0, so index 4 is week(4).
    venue->schedulesCache->erase(venue->schedulesCache->begin() + 4);
    EXPECT_FALSE(venue->weeklySchedule(week(4)));
    EXPECT_TRUE(venue->weeklySchedule(week(5)));
}

TEST_F(VenueWeeksTest, WithoutASchedulesFileThereIsNoWeekAndTheFileIsReadAgainNextTime) {
    // With no callback nothing sets schedulesFilesRead, so each of the two lookups goes back to
    // the file.
    store->onReadSchedulesFile = nullptr;
    EXPECT_FALSE(venue->weeklySchedule(week(3)));
    EXPECT_FALSE(venue->weeklySchedule(week(3)));
    EXPECT_EQ(store->schedulesFileReads, 2);
}

} // namespace
