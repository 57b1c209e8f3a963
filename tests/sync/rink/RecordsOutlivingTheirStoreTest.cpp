#include "RinkDataFixture.h"

#include "sync/records/Doc.h"
#include "sync/records/Photo.h"

using namespace fixture;

namespace {

// A window may hold the records it shows after "rink data removed": they then answer none and
// ask for nothing instead of reaching the store or venue that is gone.
TEST_F(RinkDataTest, RecordsKeptPastTheirStoreAnswerNoneAndRequestNothing) {
    std::weak_ptr<RinkData> gone;
    std::shared_ptr<Venue> venue;
    std::shared_ptr<WeeklySchedule> week;
    std::shared_ptr<const ScheduleItem> item;
    std::shared_ptr<Photo> photo;
    std::shared_ptr<Doc> doc;
    DayCode first = 0;
    {
        auto rink = RinkData::create(rinkID);
        refresh(*rink);
        readEverything(*rink);
        first = rink->firstWeek();
        venue = rink->venues().at(0);
        week = venue->weeklySchedule(first);
        ASSERT_TRUE(week);
        const auto items = week->items();
        ASSERT_TRUE(items && !items->empty());
        item = items->front();
        photo = rink->photoListCache().value().at(0);
        doc = rink->documentListCache().value().at(0);
        gone = rink;
    }
    // The last completion lets go of the store on its own thread.
    ASSERT_TRUE(support::runLoopUntil([&] { return gone.expired(); }));
    const std::size_t requests = server.requests().size();

    EXPECT_FALSE(venue->weeklySchedule(first));
    EXPECT_FALSE(venue->title().empty());
    EXPECT_FALSE(week->items());
    EXPECT_FALSE(item->tooltip().empty());
    EXPECT_FALSE(photo->image(1));
    photo->startShowing();
    photo->stopShowing();
    photo->freeMemory(publicationTime + 1e6);
    EXPECT_FALSE(doc->versionImage(1));
    EXPECT_FALSE(doc->document());
    doc->postChanged();
    support::drainMainThread();
    EXPECT_EQ(server.requests().size(), requests);

    // A week whose venue is gone answers none as well.
    const auto orphan = std::make_shared<WeeklySchedule>(std::weak_ptr<Venue>(), first, 0);
    EXPECT_FALSE(orphan->items());
}

} // namespace
