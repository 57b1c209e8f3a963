/*
 * Checks when a rink accepts its cached collection files and when it asks the server instead. Most
 * tests write a file with a chosen modification date into the cache folder, build a rink that has
 * been told certain dates, call a reader or a lookup, and compare the caches with the list of
 * requested files. The server is often scripted to stay silent, so that a request remains open and
 * can be counted. The later tests cover record order, dismissed notices, folder changes, the age
 * limit for a refresh and reads that race with newer data.
 */
#include "RinkDataFixture.h"
#include "RinkFileEncoder.h"

#include "support/NotificationRecorder.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Doc.h"
#include "sync/records/Folder.h"
#include "sync/records/Notice.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace fixture;

namespace {

// Lies 5000.5 seconds before publicationTime, so a newer list dated fileDate + 60 still falls
// before it.
constexpr TimeInterval fileDate = publicationTime - 5000.5;

// Puts the file into the rink's cache folder as a received one would be: with its date.
void cache(const RinkDataTest& test, const std::string& name, const Data& body, TimeInterval date) {
    ASSERT_TRUE(saveFile(body, name, test.rinkFolder(), date));
}

// Builds the rink from an archive because that lets a test choose the announced dates directly,
// without a refresh. The same date goes to notices, photos and documents; the rink info is set
// afterwards, since the archive carries just the ID.
std::shared_ptr<RinkData> rinkWithAnnouncedDates(std::optional<TimeInterval> mainDate,
                                                 TimeInterval filesDate) {
    platform::Value::Dictionary keys{{"rinkID", platform::Value::fromInt64(rinkID)},
                                     {"noticesFileDate", platform::Value::fromDate(filesDate)},
                                     {"photosFileDate", platform::Value::fromDate(filesDate)},
                                     {"docsFileDate", platform::Value::fromDate(filesDate)}};
    // Without this key the rink starts with no announced date for its main file.
    if (mainDate) keys["mainFileDate"] = platform::Value::fromDate(*mainDate);
    auto rink = RinkData::decode(platform::Value::object(RinkData::archiveClassName, keys));
    rink->setRinkInfo(rinkDataOwner()->rinkInfoForID(rinkID));
    return rink;
}

} // namespace

TEST_F(RinkDataTest, TheCachedMainFileIsShownWhileStaleAndReadOnce) {
    const Data main = bytesOf(servedFile("main.b1"));
    const TimeInterval mainDate = *published(rinkPath + "main.b1").date;
    cache(*this, "main.b1", main, mainDate);
    // With no answer the request stays open, so the venues checked below can only come from the
    // cached file.
    server.script(serverPath("main.b1"), silence());
    // The announced date is one second later than the cached file's, which makes the file stale:
    // it is shown and requested at the same time.
    const auto rink = rinkWithAnnouncedDates(mainDate + 1, 0);
    support::NotificationRecorder recorder({NotificationName::venuesChanged});

    rink->readMainFile();
    ASSERT_TRUE(support::runLoopUntil([&] { return requests("main.b1") == 1; }));
    EXPECT_EQ(rink->venues().size(), 2u);
    EXPECT_EQ(rink->venues()[1]->venueKind, VenueKind::partyRoom);
    // The archive said 0 for this date, so the published value shows that reading the main file
    // replaced it.
    EXPECT_EQ(rink->noticesFileDate(), *published(rinkPath + "notices.b1").date);
    EXPECT_EQ(rink->venues()[0]->schedulesFileDate, *published(rinkPath + "venue-1_schedules.b1").date);
    EXPECT_EQ(rink->photosFolder(), "photos/101");
    EXPECT_EQ(rink->coverPhotoCache()->photoID, 12);
    EXPECT_TRUE(rink->mainFileRead());
    // The second read must neither announce the venues nor ask for the file again; both counts
    // below stay at 1.
    rink->readMainFile();
    support::drainMainThread();
    EXPECT_EQ(recorder.received().size(), 1u);
    EXPECT_EQ(rink->refreshState().requestedFiles.size(), 1u);
}

TEST_F(RinkDataTest, WithoutACachedMainFileItIsRequestedAndNothingIsShown) {
    server.script(serverPath("main.b1"), silence());
    const auto rink = rinkWithAnnouncedDates(std::nullopt, 0);
    rink->readMainFile();
    // The flag is set although there was no file to read. This differs from the notices, where a
    // missing file leaves noticesFileRead false.
    EXPECT_TRUE(rink->mainFileRead());
    EXPECT_TRUE(rink->venues().empty());
    EXPECT_EQ(rink->refreshState().requestedFiles, (std::vector<std::string>{fileURL("main.b1")}));
}

TEST_F(RinkDataTest, TheMainFileIsReadOnceWhenThreadsAskTogether) {
    cache(*this, "main.b1", bytesOf(servedFile("main.b1")), *published(rinkPath + "main.b1").date);
    const auto rink = rinkWithAnnouncedDates(*published(rinkPath + "main.b1").date, 0);
    support::NotificationRecorder recorder({NotificationName::venuesChanged});
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] { rink->readMainFile(); });
    // The readers are joined before the main loop runs, so readMainFile must not wait for the main
    // thread.
    for (auto& reader : readers)
        reader.join();
    ASSERT_TRUE(support::runLoopUntil([&] { return !recorder.received().empty(); }));
    // The wait above ends at the first notification; draining gives a second one the chance to
    // show up before the count.
    support::drainMainThread();
    EXPECT_EQ(recorder.received().size(), 1u);
    EXPECT_EQ(requests("main.b1"), 0);
}

TEST_F(RinkDataTest, ACollectionIsReadOnlyWhileItsDateIsExactlyTheAnnouncedOne) {
    struct Case {
        const char* what;
        std::optional<TimeInterval> cachedDate;
        Data body;
        bool parsed;
    };
    const Data notices = bytesOf(servedFile("notices.b1"));
    // The dates must be equal, not just recent enough, so a file one millisecond newer is refused
    // as well. The file cut short has the right date but lacks its last three bytes; it is treated
    // like a missing one and requested.
    const Case cases[] = {
        {"current", fileDate, notices, true},
        {"a second older", fileDate - 1, notices, false},
        {"a millisecond newer", fileDate + 0.001, notices, false},
        {"missing", std::nullopt, notices, false},
        {"cut short", fileDate, Data(notices.begin(), notices.end() - 3), false},
    };
    server.script(serverPath("notices.b1"), silence());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the previous row's file, without which the "missing" row would find one.
        std::filesystem::remove(cachedFile("notices.b1"));
        if (c.cachedDate) cache(*this, "notices.b1", c.body, *c.cachedDate);
        const auto rink = rinkWithAnnouncedDates(std::nullopt, fileDate);
        rink->readNoticesFile();
        EXPECT_EQ(rink->noticesFileRead(), c.parsed);
        EXPECT_EQ(rink->noticesCache().has_value(), c.parsed);
        EXPECT_EQ(rink->refreshState().requestedFiles.size(), c.parsed ? 0u : 1u);
    }
}

TEST_F(RinkDataTest, LookupsFindEveryListedRecordThoughTheServerListsThemOutOfOrder) {
    cache(*this, "photoCollection.b1",
          photoCollectionBody(fileDate, {14, 5, 12, 3}, {{3, {14, 5}}, {8, {12}}, {3, {3}}}), fileDate);
    cache(*this, "docCollection.b1", docCollectionBody(fileDate, {9, 2, 7}, {{4, {9}}, {4, {2}}}), fileDate);
    const auto rink = rinkWithAnnouncedDates(std::nullopt, fileDate);
    // Nothing has told this rink to read its collections; the first lookup does so.
    for (const std::int64_t id : {3, 5, 12, 14})
        EXPECT_TRUE(rink->photoForID(id)) << id;
    // 4 lies between the listed 3 and 5, so a search that ends at a neighbour must not return it.
    EXPECT_FALSE(rink->photoForID(4));
    for (const std::int64_t id : {2, 7, 9})
        EXPECT_TRUE(rink->docForID(id)) << id;
    std::vector<std::int64_t> order;
    const auto photos = rink->photoListCache();
    for (const auto& photo : *photos)
        order.push_back(photo->photoID);
    // The file lists 14, 5, 12, 3; the photos are in ascending order once read.
    EXPECT_EQ(order, (std::vector<std::int64_t>{3, 5, 12, 14}));
    // Albums and folders keep the file's order; a repeated ID finds the first.
    EXPECT_EQ(rink->albumForID(3)->photoIDs, (std::vector<std::int64_t>{14, 5}));
    EXPECT_EQ(rink->folderForID(4)->docList, (std::vector<std::int64_t>{9}));
    // The second album with ID 3 stays in the list, although the lookup returns the first.
    EXPECT_EQ(rink->albumListCache()->size(), 3u);

    cache(*this, "photoCollection.b1", photoCollectionBody(fileDate, {}, {}), fileDate);
    // A new rink is needed, as the first has already read its photos. An empty collection still
    // counts as read and simply finds nothing.
    const auto none = rinkWithAnnouncedDates(std::nullopt, fileDate);
    EXPECT_FALSE(none->photoForID(1));
    EXPECT_TRUE(none->photosFileRead());
}

TEST_F(RinkDataTest, ParsingNoticesDropsDismissedIDsThatAreNoLongerListed) {
    const auto rink = rinkWithAnnouncedDates(std::nullopt, fileDate);
    for (const std::int64_t id : {9, 3, 7, 9})
        rink->dismissNotice(id);
    // The second dismissal of 9 adds nothing, and until the notices are read the IDs keep the
    // order in which they were dismissed.
    EXPECT_EQ(rink->dismissedNotices(), (std::vector<std::int64_t>{9, 3, 7}));
    cache(*this, "notices.b1", bytesOf(servedFile("notices.b1")), fileDate);
    rink->readNoticesFile();
    // 3 is not in the notices file and goes; the remaining 9 and 7 come out in ascending order.
    EXPECT_EQ(rink->dismissedNotices(), (std::vector<std::int64_t>{7, 9}));
}

TEST_F(RinkDataTest, TheFolderSettersAnnounceAChangeOnlyAfterTheCollectionWasRead) {
    const auto rink = rinkWithAnnouncedDates(std::nullopt, fileDate);
    support::NotificationRecorder recorder(
        {NotificationName::photoCollectionChanged, NotificationName::docCollectionChanged});
    rink->setPhotosFolder("photos/1");
    rink->setDocumentsFolder("docs/1");
    EXPECT_TRUE(recorder.received().empty());
    cache(*this, "photoCollection.b1", photoCollectionBody(fileDate, {1}, {}), fileDate);
    cache(*this, "docCollection.b1", docCollectionBody(fileDate, {1}, {}), fileDate);
    rink->readPhotoCollectionFile();
    rink->readDocCollectionFile();
    // Forgets what the two reads may have announced, so that only the setters are seen from here
    // on.
    recorder.clear();
    // These are the names set before the reads, so even with the collections loaded there is no
    // change to announce.
    rink->setPhotosFolder("photos/1");
    rink->setDocumentsFolder("docs/1");
    EXPECT_TRUE(recorder.received().empty());
    rink->setPhotosFolder("photos/2");
    rink->setDocumentsFolder("docs/2");
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{NotificationName::photoCollectionChanged,
                                                          NotificationName::docCollectionChanged}));
}

TEST_F(RinkDataTest, CheckRefreshRefreshesDataThatIsOldOrInError) {
    struct Case {
        std::int64_t errorCode;
        std::optional<TimeInterval> age;
        bool refreshes;
    };
    // The limit is 14400 seconds, four hours, and counts as reached at exactly that age: 14399
    // does not refresh. A missing time stamp counts as old, and an error code other than 0
    // refreshes even data that is ten seconds old.
    const Case cases[] = {
        {0, 14399, false}, {0, 14400, true}, {0, std::nullopt, true}, {2, 10, true}, {1, 10, true}};
    // Without an answer a started refresh cannot end before refreshInProgress is looked at.
    server.script(serverPath("master.b1"), silence());
    for (const auto& c : cases) {
        platform::Value::Dictionary keys{{"rinkID", platform::Value::fromInt64(rinkID)},
                                         {"errorCode", platform::Value::fromInt64(c.errorCode)}};
        // Ages are counted back from publicationTime, which serves as the present: an age of 14400
        // gives publicationTime - 14400.
        if (c.age) keys["lastRefreshTimeStamp"] = platform::Value::fromDate(publicationTime - *c.age);
        const auto rink = RinkData::decode(platform::Value::object(RinkData::archiveClassName, keys));
        rink->setRinkInfo(info);
        rink->checkRefresh();
        EXPECT_EQ(rink->refreshInProgress(), c.refreshes) << c.errorCode << " " << c.age.value_or(-1);
    }
}

TEST_F(RinkDataTest, ACachedSchedulesFileListingWeeksOutOfOrderStillFindsEachWeek) {
    const TimeInterval mainDate = *published(rinkPath + "main.b1").date;
    const TimeInterval schedulesDate = *published(rinkPath + "venue-1_schedules.b1").date;
    cache(*this, "main.b1", bytesOf(servedFile("main.b1")), mainDate);
    const auto rink = rinkWithAnnouncedDates(mainDate, 0);
    // The main file comes first, as the venues and their announced schedules date are taken from
    // it.
    rink->readMainFile();
    const DayCode first = rink->firstWeek();
    const std::vector<DayCode> weeks{addDays(first, 14), first, addDays(first, 21), addDays(first, 7)};
    std::vector<DatedFile> entries;
    // Each week's own day code serves as its file date, so a lookup that lands on the wrong week
    // is caught by the date it returns.
    for (const DayCode week : weeks)
        entries.push_back({WeeklySchedule::fileName(1, week), double(week)});
    // This entry names venue 2 and the next one a month 13. Neither may enter venue 1's list, so
    // six entries leave four.
    entries.push_back({WeeklySchedule::fileName(2, first), 1.0});
    entries.push_back({"venue-1_week-2024-13-01.b1", 2.0});
    cache(*this, "venue-1_schedules.b1", schedulesFileBody(schedulesDate, entries), schedulesDate);
    const auto venue = rink->venues()[0];
    for (const DayCode week : weeks) {
        const auto schedule = venue->weeklySchedule(week);
        ASSERT_TRUE(schedule) << week;
        EXPECT_EQ(schedule->fileDate, double(week));
    }
    EXPECT_EQ(venue->schedulesCache->size(), weeks.size());
    EXPECT_TRUE(rink->refreshState().requestedFiles.empty());
}

// The cached notices file is a pipe, so that its reader is held between reading and installing
// while a newer list is received.
TEST_F(RinkDataTest, ACachedCollectionReadWhileANewerOneArrivesNeverReplacesIt) {
    const auto rink = rinkWithAnnouncedDates(std::nullopt, fileDate);
    const std::filesystem::path pipe = cachedFile("notices.b1");
    std::filesystem::create_directories(pipe.parent_path());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Moves the date onto the Unix clock that utimensat expects.
    const double unixDate = fileDate + 978307200.0;
    // The access time is left alone. The modification time is split into whole seconds and
    // nanoseconds, so a date ending in .5 gives 500000000 ns.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {time_t(std::floor(unixDate)), long((unixDate - std::floor(unixDate)) * 1e9)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, pipe.c_str(), times, 0), 0);
    // The date has to match exactly before the thread starts: a reader that refused the pipe would
    // not open it, and the open for writing below would wait forever.
    ASSERT_EQ(fileModificationDate(pipe), fileDate);
    // Writes a list with a single notice: the list's date, the count 1, then ID, day, summary and
    // detail.
    const auto noticesBody = [](TimeInterval date, std::int64_t noticeID) {
        DataEncoder encoder;
        encoder.putDouble(date);
        encoder.putInt(1);
        encoder.putInt(noticeID);
        encoder.putUInt32(makeDayCode(2024, 3, 6));
        encoder.putString("summary");
        encoder.putString("detail");
        return encoder.data();
    };

    std::thread reader([&] { rink->readNoticesFile(); });
    // Opening a pipe for writing blocks until someone has it open for reading, so after this line
    // the reader has chosen the cached file and is waiting for its bytes.
    const int writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    // The newer list is installed while the reader still has nothing to parse.
    rink->handleNoticesFile(noticesBody(fileDate + 60, 2));
    const Data older = noticesBody(fileDate, 1);
    // The older list is short enough to go through in one write, and closing the pipe afterwards
    // gives the reader its end of file.
    ASSERT_EQ(::write(writer, older.data(), older.size()), ssize_t(older.size()));
    ::close(writer);
    reader.join();

    const auto notices = rink->noticesCache();
    ASSERT_TRUE(notices);
    ASSERT_EQ(notices->size(), 1u);
    // The reader finishes last but brings a list dated 60 seconds earlier, so its notice 1 must be
    // discarded in favour of notice 2.
    EXPECT_EQ((*notices)[0]->noticeID, 2);
    settle(*rink);
}
