/*
 * Drives a rink's data store against a local test server and checks which files it asks for, what
 * it caches, which notifications it posts and when its timer is due. Files are found by following
 * dates down a chain: the master file dates the main file, the main file dates the schedules
 * files, and those date the weekly files, so an unchanged date higher up ends the search. The
 * tests share the fixture's server, clock and data model, and clear the request log before a step
 * whose requests they compare. Held answers let them look at a refresh that is still running.
 */
#include "RinkDataFixture.h"

#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "support/NotificationRecorder.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Doc.h"
#include "sync/records/Folder.h"
#include "sync/records/Notice.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"

using namespace fixture;

namespace {

// The IDs keep the order in which venues() returns them, so comparisons check the order as well as
// the content.
std::vector<std::int64_t> venueIDs(const RinkData& rink) {
    std::vector<std::int64_t> ids;
    for (const auto& venue : rink.venues())
        ids.push_back(venue->venueID);
    return ids;
}

} // namespace

TEST_F(RinkDataTest, FirstRefreshFromAnEmptyFolderFetchesEveryFileOnceSavesDecodesAndAnnouncesIt) {
    const auto rink = RinkData::create(rinkID);
    // Has to exist before the refresh, since the counts at the end include notifications posted
    // during it.
    support::NotificationRecorder recorder(
        {NotificationName::dateRangeChanged, NotificationName::venuesChanged,
         NotificationName::coverPhotoChanged, NotificationName::noticesChanged,
         NotificationName::photoCollectionChanged, NotificationName::docCollectionChanged,
         NotificationName::schedulesChanged, NotificationName::weeklyScheduleChanged});

    refresh(*rink);
    // Nothing is cached yet, so the refresh itself needs only the master and main files.
    EXPECT_EQ(requestedNames(), (std::vector<std::string>{"master.b1", "main.b1"}));
    EXPECT_EQ(rink->errorCode(), ErrorCode::noError);
    EXPECT_EQ(rink->lastRefreshTimeStamp(), publicationTime);
    // After a refresh without error the next one is due 14400 seconds, or four hours, later.
    EXPECT_EQ(rink->refreshTimer()->fireDate(), publicationTime + 14400);
    EXPECT_TRUE(rink->mainFileRead());

    // Brings in the files that the refresh left alone. The two steps together must ask once for
    // each file.
    readEverything(*rink);
    for (const std::string& name : rinkDataFiles()) {
        EXPECT_EQ(requests(name), 1) << name;
        // The master file is asked for again on each refresh and nothing announces a date for it,
        // so there is no date to compare.
        if (name == "master.b1") continue;
        // The cached file carries the announced date and not the time of the download. A later
        // refresh can then tell from the two dates whether the copy is current.
        EXPECT_EQ(fileModificationDate(cachedFile(name)), published(rinkPath + name).date) << name;
        EXPECT_EQ(bytesOf(cachedFile(name)), bytesOf(servedFile(name))) << name;
    }

    const DayCode thisWeek = weekStart(currentDayCode());
    // Four weeks in all: the one before the current week, the current week and the two after it.
    EXPECT_EQ(rink->firstWeek(), subtractDays(thisWeek, 7));
    EXPECT_EQ(rink->lastWeek(), addDays(thisWeek, 14));
    EXPECT_EQ(venueIDs(*rink), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(rink->venues()[0]->title(), "North Rink");
    EXPECT_EQ(rink->venues()[1]->title(), "Party Room");
    EXPECT_EQ(rink->photosFolder(), "photos/101");
    EXPECT_EQ(rink->documentsFolder(), "documents/101");
    ASSERT_TRUE(rink->coverPhotoCache());
    EXPECT_EQ(rink->coverPhotoCache()->photoID, 12);
    EXPECT_EQ(rink->coverPhotoCache()->versions.size(), 2u);
    ASSERT_TRUE(rink->noticesCache());
    ASSERT_EQ(rink->noticesCache()->size(), 2u);
    EXPECT_EQ(rink->noticesCache()->at(1)->summary, "Skate sale");
    EXPECT_TRUE(rink->photoForID(14));
    EXPECT_EQ(rink->albumForID(3)->photoIDs, (std::vector<std::int64_t>{14, 12}));
    EXPECT_EQ(rink->docForID(5)->title, "Rules");
    EXPECT_EQ(rink->folderForID(2)->docList, (std::vector<std::int64_t>{5}));
    // Counts the weeks visited for the two venues: days -7, 0, 7 and 14 give 2 * 4 = 8. Without
    // the count, an empty range would pass the loop unnoticed. The isDayCode condition ends the
    // loop if addDays gives something that is no day.
    int weeks = 0;
    for (const auto& venue : rink->venues())
        for (DayCode week = rink->firstWeek(); isDayCode(week) && week <= rink->lastWeek();
             week = addDays(week, 7), ++weeks) {
            const auto schedule = venue->weeklySchedule(week);
            ASSERT_TRUE(schedule) << venue->venueID << " " << week;
            const auto items = schedule->items();
            ASSERT_TRUE(items);
            EXPECT_FALSE(items->empty());
            EXPECT_TRUE(schedule->downloadStatus.isIdle());
        }
    EXPECT_EQ(weeks, int(weeklyFiles().size()));

    // Taken after the reads, because notices, photos and documents arrive with those and not with
    // the refresh.
    const auto names = recorder.names();
    for (const char* name :
         {NotificationName::dateRangeChanged, NotificationName::venuesChanged,
          NotificationName::coverPhotoChanged, NotificationName::noticesChanged,
          NotificationName::photoCollectionChanged, NotificationName::docCollectionChanged})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    // One for each of the two venues, as each has its own schedules file.
    EXPECT_EQ(std::count(names.begin(), names.end(), NotificationName::schedulesChanged), 2);
    for (const auto& notification : recorder.received())
        EXPECT_EQ(notification.object, rink.get());
}

TEST_F(RinkDataTest, ASecondRefreshWithNothingChangedAsksOnlyForTheMasterFileAlsoAfterARestart) {
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    readEverything(*rink);
    server.clear();
    // A minute later, so that the new time stamp and fire date can be told from those of the first
    // refresh.
    platform::Clock::setNow(publicationTime + 60);
    refresh(*rink);
    EXPECT_EQ(requestedNames(), (std::vector<std::string>{"master.b1"}));
    EXPECT_EQ(rink->lastRefreshTimeStamp(), publicationTime + 60);
    EXPECT_EQ(rink->errorLog(), "");
    EXPECT_EQ(rink->refreshTimer()->fireDate(), publicationTime + 60 + 14400);

    // A store restored from the saved state reads what it needs from the cache.
    const auto archive = platform::KeyedArchiver::archivedData(rink->encode());
    const auto value = platform::KeyedUnarchiver::unarchive(archive, {RinkData::archiveClassName});
    ASSERT_TRUE(value);
    const auto restored = RinkData::decode(*value);
    ASSERT_TRUE(restored);
    // Handed over before the refresh, which takes the server URL and the data path from it.
    restored->setRinkInfo(info);
    server.clear();
    refresh(*restored);
    EXPECT_EQ(requestedNames(), (std::vector<std::string>{"master.b1"}));
    EXPECT_EQ(venueIDs(*restored), (std::vector<std::int64_t>{1, 2}));
    restored->readNoticesFile();
    EXPECT_EQ(restored->noticesCache()->size(), 2u);
    EXPECT_TRUE(restored->venues()[0]->weeklySchedule(rink->lastWeek())->items());
    // Lets outstanding work finish before the log is compared again, so that a late request for
    // the notices or a week would show.
    settle(*restored);
    EXPECT_EQ(requestedNames(), (std::vector<std::string>{"master.b1"}));
}

TEST_F(RinkDataTest, AChangedWeeklyFileIsFetchedAloneWithTheFilesThatAnnounceIt) {
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    readEverything(*rink);
    const DayCode lastWeek = rink->lastWeek();
    const std::string weekly = WeeklySchedule::fileName(1, lastWeek);
    // The three dates are read before the first redate call, which needs the values as published.
    const TimeInterval weeklyDate = *published(rinkPath + weekly).date;
    const TimeInterval schedulesDate = *published(rinkPath + "venue-1_schedules.b1").date;
    const TimeInterval mainDate = *published(rinkPath + "main.b1").date;
    // The new date has to be carried up the chain. The weekly file and its entry in the schedules
    // file move by 60 seconds. That changes the schedules file, so its own date and its entry in
    // the main file move too, and so on up to the master file. If one link kept its old date, the
    // refresh would not get down to the weekly file.
    redate(servedFile(weekly), weeklyDate, weeklyDate + 60);
    redate(servedFile("venue-1_schedules.b1"), weeklyDate, weeklyDate + 60);
    redate(servedFile("venue-1_schedules.b1"), schedulesDate, schedulesDate + 60);
    redate(servedFile("main.b1"), schedulesDate, schedulesDate + 60);
    redate(servedFile("main.b1"), mainDate, mainDate + 60);
    // One call is enough here: the master file holds the main file's date and none of its own.
    redate(servedFile("master.b1"), mainDate, mainDate + 60);

    support::NotificationRecorder recorder({NotificationName::weeklyScheduleChanged});
    server.clear();
    refresh(*rink);
    EXPECT_EQ(requestedNames(),
              (std::vector<std::string>{"master.b1", "main.b1", "venue-1_schedules.b1", weekly}));
    EXPECT_EQ(fileModificationDate(cachedFile(weekly)), weeklyDate + 60);
    EXPECT_EQ(rink->refreshState().mismatchError, false);
    const auto week = rink->venues()[0]->weeklySchedule(lastWeek);
    EXPECT_EQ(week->fileDate, weeklyDate + 60);
    EXPECT_TRUE(week->items());
    // Other weeks may have been announced before, so the last notification is the one compared.
    ASSERT_FALSE(recorder.received().empty());
    EXPECT_EQ(*recorder.received().back().value<std::int64_t>("venueID"), 1);
    EXPECT_EQ(*recorder.received().back().value<std::uint32_t>("weekOf"), lastWeek);
}

TEST_F(RinkDataTest, AFileIsRequestedOnceWhileItIsOutstandingAndHandledOnce) {
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    // Keeps the answer back, so that the three calls below meet a request that is still
    // outstanding. They must leave a single entry in requestedFiles.
    server.hold(serverPath("notices.b1"));
    support::NotificationRecorder recorder({NotificationName::noticesChanged});
    rink->readNoticesFile();
    rink->readNoticesFile();
    rink->requestNoticesFile();
    EXPECT_EQ(rink->refreshState().requestedFiles, (std::vector<std::string>{fileURL("notices.b1")}));
    server.release(serverPath("notices.b1"));
    settle(*rink);
    EXPECT_EQ(requests("notices.b1"), 1);
    EXPECT_EQ(recorder.received().size(), 1u);
    // A request that completed may be made again.
    rink->requestNoticesFile();
    settle(*rink);
    EXPECT_EQ(requests("notices.b1"), 2);
}

TEST_F(RinkDataTest, TheRefreshTimerFollowsTheLaunchRulesAndFiringItRefreshes) {
    struct Case {
        const char* what;
        bool launching;
        std::int64_t errorCode;
        bool mismatch;
        std::optional<TimeInterval> lastRefresh, errorStamp;
        TimeInterval expected;
    };
    const TimeInterval now = publicationTime;
    // A clean refresh or a server error waits 14400 seconds from its stamp, so 14400 - 100 =
    // 14300. A connection error waits 600, so 600 - 100 = 500. While launching, an overdue or
    // missing refresh, a saved error or a saved mismatch shortens the wait to 2 seconds.
    const Case cases[] = {
        {"launch, clean", true, 0, false, now - 100, {}, 14300},
        {"launch, clean but overdue", true, 0, false, now - 20000, {}, 2},
        {"launch, never refreshed", true, 0, false, {}, {}, 2},
        {"launch, saved connection error", true, 1, false, now - 100, now - 100, 2},
        {"launch, saved server error", true, 2, false, now - 100, now - 100, 2},
        {"launch, saved mismatch", true, 0, true, now - 100, {}, 2},
        {"running, connection error", false, 1, false, {}, now - 100, 500},
        {"running, server error", false, 2, false, {}, now - 100, 14300},
    };
    for (const auto& c : cases) {
        dataModel.launching = c.launching;
        // A state built by hand gives the case exactly the stamps it needs; a key that is left out
        // means a stamp that was never set.
        platform::Value::Dictionary keys{
            {"rinkID", platform::Value::fromInt64(rinkID)},
            {"errorCode", platform::Value::fromInt64(c.errorCode)},
            {"mismatchError", platform::Value::fromBool(c.mismatch)},
        };
        if (c.lastRefresh) keys["lastRefreshTimeStamp"] = platform::Value::fromDate(*c.lastRefresh);
        if (c.errorStamp) keys["errorTimeStamp"] = platform::Value::fromDate(*c.errorStamp);
        const auto rink = RinkData::decode(platform::Value::object(RinkData::archiveClassName, keys));
        // Decoding does not start the timer, and -1 says that there is none.
        EXPECT_EQ(rink->secondsToNextRefresh(), -1) << c.what;
        rink->setRefreshTimer();
        EXPECT_EQ(rink->secondsToNextRefresh(), c.expected) << c.what;
    }
    // Already so after the last case; setting it here keeps the second half independent of the
    // table's order.
    dataModel.launching = false;

    const auto rink = RinkData::create(rinkID);
    rink->setRefreshTimer();
    // Held back, so that the refresh is seen running.
    server.hold(serverPath("master.b1"));
    support::NotificationRecorder recorder({NotificationName::refreshStatusChanged});
    rink->refreshTimer()->fire();
    EXPECT_TRUE(rink->refreshInProgress());
    // Firing uses the timer up, and a valid one returns only when the refresh has ended. The wait
    // below relies on that.
    EXPECT_FALSE(rink->refreshTimer()->isValid());
    // A second start while the refresh runs changes nothing, and the end arms the timer again.
    rink->performRefresh();
    server.release(serverPath("master.b1"));
    ASSERT_TRUE(support::runLoopUntil([&] { return rink->refreshTimer()->isValid(); }));
    settle(*rink);
    EXPECT_EQ(requests("master.b1"), 1);
    EXPECT_FALSE(rink->refreshInProgress());
    EXPECT_FALSE(recorder.received().empty());
    rink->clearRefreshTimer();
    EXPECT_FALSE(rink->refreshTimer());
    EXPECT_EQ(rink->secondsToNextRefresh(), -1);
}
