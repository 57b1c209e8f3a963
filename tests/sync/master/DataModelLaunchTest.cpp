#include "DataModelFixture.h"

#include "sync/local/LocalFiles.h"
#include "sync/records/Venue.h"
#include "sync/records/WeeklySchedule.h"

using namespace fixture;

namespace {

std::multiset<std::string> asSet(const std::vector<std::string>& paths) {
    return {paths.begin(), paths.end()};
}

} // namespace

TEST_F(DataModelTest, FirstLaunchQuitAndSecondLaunchFromTheCacheAndTheArchive) {
    const auto appFile = [&](const std::string& name) { return appSupport.path() / name; };

    // First launch with nothing cached: the master files come from the server at once. The rink
    // list is held back until the empty list has been seen.
    hold("/glissara/rinks.b1");
    launch();
    EXPECT_TRUE(model->rinkList().empty());
    server->release("/glissara/rinks.b1");
    settle();
    EXPECT_EQ(asSet(requestedPaths()), (std::multiset<std::string>{"defs.b1", "rinks.b1"}));
    EXPECT_EQ(idsOf(model->rinkList()), (std::vector<std::int64_t>{101, 205, 310}));
    ASSERT_TRUE(model->rinkInfo(205));
    EXPECT_EQ(model->rinkInfo(205)->name, "Cedar Hollow Skating Center");
    EXPECT_EQ(model->sessionName(SessionKind::hockeyGame), "Hockey Game");
    EXPECT_EQ(model->sessionNames().size(), 19u);
    EXPECT_EQ(fileModificationDate(appFile("defs.b1")), publishedDate("defs.b1"));
    EXPECT_EQ(fileModificationDate(appFile("rinks.b1")), publishedDate("rinks.b1"));
    // Never refreshed: the master refresh comes 2 seconds after launch.
    ASSERT_TRUE(model->refreshTimer());
    EXPECT_EQ(model->refreshTimer()->fireDate(), publicationTime + 2.0);
    ASSERT_TRUE(model->freeMemoryTimer());
    EXPECT_EQ(model->freeMemoryTimer()->fireDate(), publicationTime + 600.0);

    // The master refresh: the cached master files carry the announced dates, so only root.b1 is fetched.
    server->clear();
    fireMasterRefresh();
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"root.b1"}));
    EXPECT_EQ(model->errorCode(), ErrorCode::noError);
    EXPECT_EQ(model->lastRefreshTimeStamp(), publicationTime);
    EXPECT_EQ(model->refreshTimer()->fireDate(), publicationTime + 172800);
    EXPECT_EQ(model->defsFileDate(), publishedDate("defs.b1"));
    EXPECT_EQ(model->currentVersion(), kAppVersion);
    EXPECT_TRUE(alerts.alerts.empty());

    // The rink list shows the logos: each is fetched once and kept.
    server->clear();
    for (const auto& rink : model->rinkList()) {
        EXPECT_FALSE(rink->logoImage());
        EXPECT_FALSE(rink->darkLogoImage());
    }
    settle();
    EXPECT_EQ(asSet(requestedPaths()), (std::multiset<std::string>{"logos/101.png", "logos/101-dark.png",
                                                                   "logos/205.png", "logos/310.png"}));
    for (const auto& rink : model->rinkList())
        EXPECT_TRUE(rink->logoImage()) << rink->rinkID;
    EXPECT_EQ(fileModificationDate(appFile("logos/101-dark.png")), publishedDate("logos/101-dark.png"));

    // A window shows rink 101: its data, and the weekly files of this and next week.
    server->clear();
    const auto rink = model->rinkData(101);
    rink->setLastViewed(publicationTime);
    rink->readMainFile();
    rink->checkRefresh();
    settle();
    EXPECT_EQ(asSet(requestedPaths()),
              (std::multiset<std::string>{"rinks/101/master.b1", "rinks/101/main.b1"}));
    const DayCode thisWeek = weekStart(currentDayCode());
    const DayCode nextWeek = addDays(thisWeek, 7);
    server->clear();
    for (const auto& venue : rink->venues())
        venue->weeklySchedule(thisWeek);
    settle();
    std::multiset<std::string> expected;
    for (const auto& venue : rink->venues()) {
        const std::string prefix = "rinks/101/";
        expected.insert(prefix + "venue-" + std::to_string(venue->venueID) + "_schedules.b1");
        expected.insert(prefix + WeeklySchedule::fileName(venue->venueID, thisWeek));
        expected.insert(prefix + WeeklySchedule::fileName(venue->venueID, nextWeek));
        const auto schedule = venue->weeklySchedule(thisWeek);
        ASSERT_TRUE(schedule);
        EXPECT_TRUE(schedule->items()) << venue->venueID;
    }
    EXPECT_EQ(asSet(requestedPaths()), expected);

    // Quit: the keys go into the archive with the shown rink's store.
    const Value::Dictionary saved = quit();
    ASSERT_TRUE(saved.contains("glissaraServerURL"));
    EXPECT_EQ(*saved.at("glissaraServerURL").asString(), serverURL());
    EXPECT_EQ(saved.at("lastRefreshTimeStamp").asDate(), publicationTime);
    EXPECT_EQ(saved.at("rinksFileDate").asDate(), publishedDate("rinks.b1"));
    EXPECT_EQ(saved.at("currentVersion").asInt(), kAppVersion);
    EXPECT_EQ(saved.at("errorCode").asInt(), 0);
    ASSERT_TRUE(saved.at("recentRinks").asArray());
    EXPECT_EQ(saved.at("recentRinks").asArray()->size(), 1u);
    EXPECT_FALSE(saved.contains("errorTimeStamp"));

    // Second launch: everything comes back from the cache and the archive without a request.
    server->clear();
    platform::Clock::setNow(publicationTime + 3600);
    launch(saved);
    support::drainMainThread();
    EXPECT_TRUE(requestedPaths().empty());
    EXPECT_EQ(idsOf(model->rinkList()), (std::vector<std::int64_t>{101, 205, 310}));
    EXPECT_EQ(model->sessionName(SessionKind::broomball), "Broomball");
    EXPECT_EQ(model->sessionColor(SessionKind::party), sessionKindColor(SessionKind::party));
    ASSERT_EQ(model->recentRinks().size(), 1u);
    const auto restored = model->recentRinks()[0];
    EXPECT_EQ(model->rinkData(101), restored);
    EXPECT_EQ(restored->rinkInfo(), model->rinkInfo(101));
    EXPECT_EQ(restored->lastViewed(), publicationTime);
    EXPECT_EQ(model->refreshTimer()->fireDate(), publicationTime + 172800);
    ASSERT_TRUE(restored->refreshTimer());
    EXPECT_EQ(restored->refreshTimer()->fireDate(), publicationTime + 14400);

    // Their refreshes fetch only the files whose announced dates have to be checked.
    model->refreshTimer()->fire();
    restored->refreshTimer()->fire();
    settle();
    EXPECT_EQ(asSet(requestedPaths()), (std::multiset<std::string>{"root.b1", "rinks/101/master.b1"}));
    EXPECT_EQ(model->errorCode(), ErrorCode::noError);
    EXPECT_EQ(restored->errorCode(), ErrorCode::noError);
    EXPECT_FALSE(restored->venues().empty());
}
