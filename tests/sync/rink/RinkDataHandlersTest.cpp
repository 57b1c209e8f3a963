/*
 * Hands encoded file bodies straight to the rink store's handlers and checks the records, the
 * notifications, the cache folder and the logs afterwards. Main files are built from small
 * helpers, with weeks counted from the fixed clock; other bodies are encoded by hand or are
 * published files, cut short or given another date. Tests that need a filled store run a refresh
 * and readEverything first, and those that start downloads wait with settle before they look. The
 * last test adds a second thread, to let an old cached file and a newer received one meet.
 */
#include "RinkDataFixture.h"
#include "RinkFileEncoder.h"

#include "support/NotificationRecorder.h"
#include "sync/dates/DateText.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Photo.h"

#include <cmath>
#include <fcntl.h>
#include <fmt/format.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace fixture;

namespace {

// The quarter second is exact in binary, so file dates can be compared with EXPECT_EQ, and the
// comparison fails if saving rounds to whole seconds.
constexpr TimeInterval mainDate = publicationTime - 4000.25;

// The Sunday that many weeks from the current one. With the clock at Wednesday 6 March 2024,
// week(0) is 3 March, week(-1) is 25 February and week(2) is 17 March. It reads the clock, so it
// gives these days only after SetUp has fixed it.
DayCode week(int offset) {
    return addDays(weekStart(currentDayCode()), 7 * offset);
}

// Entries made with the same arguments are equal in all members, which lets a repeated main file
// count as unchanged.
MainFile::VenueEntry venueEntry(std::int64_t id, std::string name = "",
                                VenueKind kind = VenueKind::iceSheet) {
    return {id, kind, std::move(name), "", id};
}

// Covers the four weeks from week(-1) to week(2) and lists no dated files. A test that wants the
// list to cause downloads fills in files itself.
MainFile mainFile(std::vector<MainFile::VenueEntry> venues) {
    MainFile file;
    file.date = mainDate;
    file.firstWeek = week(-1);
    file.lastWeek = week(2);
    file.venues = std::move(venues);
    file.coverPhoto = {1, "cover", "", {}};
    return file;
}

// Keeps the list's order, so comparing the result checks the order of the venues as well as which
// are there.
std::vector<std::int64_t> idsOf(const RinkData::Venues& venues) {
    std::vector<std::int64_t> ids;
    for (const auto& venue : venues)
        ids.push_back(venue->venueID);
    return ids;
}

// Every name in the folder, hidden ones too, once the saves into it have ended.
std::set<std::string> folderNames(const std::filesystem::path& folder) {
    // A save can still be running when its handler has returned. Without this wait the listing
    // could miss the new file or catch a temporary one.
    platform::FileManager::waitForSaves(folder);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The three bytes are no valid data file and serve where only the name counts. A failed ASSERT in
// here ends the helper, not the test that called it.
void touch(const std::filesystem::path& file) {
    ASSERT_TRUE(platform::FileManager::writeFileAtomically(file, Data{1, 2, 3}));
}

} // namespace

TEST_F(RinkDataTest, AMainFileWhoseWeeksAreNoSundaysKeepsTheOldRangeAndIsLoggedAsInvalid) {
    const auto rink = RinkData::create(rinkID);
    rink->handleMainFile(mainFileBody(mainFile({venueEntry(1)})));
    ASSERT_EQ(rink->firstWeek(), week(-1));
    ASSERT_EQ(rink->lastWeek(), week(2));
    // One bad end is enough for both to be refused. The cases cover codes that are no day, a
    // Monday (4 March) and 30 February, which does not exist.
    const struct {
        DayCode first, last;
    } cases[] = {
        {0xFFFFFFFF, 0xFFFFFFFF},
        {week(0), 0xFFFFFFFF},
        {0, week(2)},
        {addDays(week(0), 1), week(2)},
        {makeDayCode(2024, 2, 30), week(2)},
    };
    for (const auto& c : cases) {
        MainFile file = mainFile({venueEntry(1), venueEntry(2)});
        file.firstWeek = c.first;
        file.lastWeek = c.last;
        rink->handleMainFile(mainFileBody(file));
        EXPECT_EQ(rink->firstWeek(), week(-1)) << std::hex << c.first << " " << c.last;
        EXPECT_EQ(rink->lastWeek(), week(2)) << std::hex << c.first << " " << c.last;
        EXPECT_EQ(rink->errorCode(), ErrorCode::invalidData);
        // The rest of the file is still taken.
        EXPECT_EQ(rink->venues().size(), 2u);
    }
    // Walks -1, 0, 1 and 2 and so counts 4. The isDayCode check ends the walk when a step leaves
    // the valid days; an end of 0xFFFFFFFF could not stop it by comparison alone.
    std::size_t weeks = 0;
    for (DayCode each = rink->firstWeek(); isDayCode(each) && each <= rink->lastWeek();
         each = addDays(each, 7))
        ++weeks;
    EXPECT_EQ(weeks, 4u);
}

TEST_F(RinkDataTest, AReceivedMainFileMergesTheVenuesKeepingTheObjectsStillListed) {
    const auto rink = RinkData::create(rinkID);
    rink->handleMainFile(mainFileBody(mainFile({venueEntry(1), venueEntry(2), venueEntry(3)})));
    // A copy of the list, which keeps venue 2 alive and holds the pointers that the later list is
    // compared with.
    const auto before = rink->venues();
    ASSERT_EQ(idsOf(before), (std::vector<std::int64_t>{1, 2, 3}));
    for (const std::string& name :
         {WeeklySchedule::fileName(1, week(0)), WeeklySchedule::fileName(2, week(0)),
          WeeklySchedule::fileName(2, week(1)), std::string("venue-2_schedules.b1"),
          std::string("notes.txt")})
        touch(cachedFile(name));

    // Created after the first main file, whose own posts would otherwise be recorded too.
    support::NotificationRecorder recorder({NotificationName::venuesChanged,
                                            NotificationName::dateRangeChanged,
                                            NotificationName::coverPhotoChanged});
    // Venue 2 is dropped, and venue 4 arrives with a kind number that is read as other. The weeks
    // are the same as before, so dateRangeChanged must not be among the posts.
    rink->handleMainFile(
        mainFileBody(mainFile({venueEntry(1), venueEntry(3), venueEntry(4, "Studio", VenueKind(9))})));
    const auto after = rink->venues();
    ASSERT_EQ(idsOf(after), (std::vector<std::int64_t>{1, 3, 4}));
    // These compare pointers: venue 3 moves from index 2 to index 1 but stays the same object, so
    // code that holds it keeps a current record.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2]->venueKind, VenueKind::other);
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{NotificationName::venuesChanged,
                                                          NotificationName::coverPhotoChanged}));
    // Both weekly files of the dropped venue are removed. Its schedules file stays, as do venue
    // 1's week and the unrelated text file, and main.b1 is the one the handler saved.
    EXPECT_EQ(folderNames(rinkFolder()),
              (std::set<std::string>{"main.b1", WeeklySchedule::fileName(1, week(0)), "venue-2_schedules.b1",
                                     "notes.txt"}));
    // The saved file gets the date written in its body, not the time of saving, because staleness
    // is judged by comparing this date with the announced one.
    EXPECT_EQ(fileModificationDate(cachedFile("main.b1")), mainDate);
}

TEST_F(RinkDataTest, AReceivedMainFileAnnouncesOnlyWhatChanged) {
    struct Case {
        const char* what;
        std::function<void(MainFile&)> change;
        // The names in the order they have to arrive. The cover photo is announced even for an
        // identical file.
        std::vector<std::string> posted;
        DayCode firstWeek, lastWeek;
    };
    // The clock stands in week(0). A first week of -3 is raised to -1, which gives the old range
    // and so no dateRangeChanged. A last week of -2 lies before the first week, -1, and becomes
    // week(0).
    const Case cases[] = {
        {"identical", [](MainFile&) {}, {NotificationName::coverPhotoChanged}, week(-1), week(2)},
        {"a venue renamed",
         [](MainFile& f) { f.venues[0].name = "East"; },
         {NotificationName::venuesChanged, NotificationName::coverPhotoChanged},
         week(-1),
         week(2)},
        {"a first week three back, clamped to the same range",
         [](MainFile& f) { f.firstWeek = week(-3); },
         {NotificationName::coverPhotoChanged},
         week(-1),
         week(2)},
        {"a last week before the first",
         [](MainFile& f) { f.lastWeek = week(-2); },
         {NotificationName::dateRangeChanged, NotificationName::coverPhotoChanged},
         week(-1),
         week(0)},
        {"a range in the future",
         [](MainFile& f) {
             // A range wholly ahead of the current week is taken as it stands, 1 to 4.
             f.firstWeek = week(1);
             f.lastWeek = week(4);
         },
         {NotificationName::dateRangeChanged, NotificationName::coverPhotoChanged},
         week(1),
         week(4)},
    };
    for (const auto& c : cases) {
        // Each case gets its own store and the same base file first, so it is measured against
        // that file and not against the case before.
        const auto rink = RinkData::create(rinkID);
        rink->handleMainFile(mainFileBody(mainFile({venueEntry(1), venueEntry(2)})));
        MainFile changed = mainFile({venueEntry(1), venueEntry(2)});
        c.change(changed);
        support::NotificationRecorder recorder({NotificationName::venuesChanged,
                                                NotificationName::dateRangeChanged,
                                                NotificationName::coverPhotoChanged});
        rink->handleMainFile(mainFileBody(changed));
        // There is no settle before this, so the posts have to be out by the time handleMainFile
        // returns.
        EXPECT_EQ(recorder.names(), c.posted) << c.what;
        EXPECT_EQ(rink->firstWeek(), c.firstWeek) << c.what;
        EXPECT_EQ(rink->lastWeek(), c.lastWeek) << c.what;
    }
}

TEST_F(RinkDataTest, TheDatedListRequestsStaleCachedFilesUnderTheirOwnNamesAndIgnoresTheRest) {
    const TimeInterval schedulesDate = *published(rinkPath + "venue-1_schedules.b1").date;
    // Both files are cached under a date other than the listed one, which makes them stale and so
    // worth a request.
    ASSERT_TRUE(saveFile(bytesOf(servedFile("notices.b1")), "notices.b1", rinkFolder(), mainDate));
    ASSERT_TRUE(saveFile(bytesOf(servedFile("venue-1_schedules.b1")), "venue-1_schedules.b1", rinkFolder(),
                         mainDate));
    // Stale as well, but venue 12 is not among the main file's venues, so nothing may be requested
    // for it.
    ASSERT_TRUE(saveFile(Data{1}, "venue-12_schedules.b1", rinkFolder(), mainDate));
    MainFile file = mainFile({venueEntry(1)});
    // venue-1_schedules.b1 is not listed under that name: venue-001_schedules.b1 is read as venue
    // 1, and the request and the cache use that venue's own file name. docCollection.b1 is not
    // cached, so it is left until something reads it. The entry with "../" would lead out of the
    // rink's folder if its name were used as a path.
    file.files = {{"notices.b1", *published(rinkPath + "notices.b1").date},
                  {"docCollection.b1", mainDate},
                  {"venue-001_schedules.b1", schedulesDate},
                  {"venue-12_schedules.b1", schedulesDate},
                  {"venue-x_schedules.b1", schedulesDate},
                  {"venue-1_week-2024-03-03.b1", schedulesDate},
                  {"../notices.b1", schedulesDate}};
    const auto rink = RinkData::create(rinkID);
    rink->handleMainFile(mainFileBody(file));
    settle(*rink);
    EXPECT_EQ(requests("notices.b1"), 1);
    EXPECT_EQ(requests("venue-1_schedules.b1"), 1);
    EXPECT_EQ(requests("docCollection.b1"), 0);
    EXPECT_EQ(requests("venue-001_schedules.b1"), 0);
    EXPECT_EQ(requests("venue-12_schedules.b1"), 0);
    EXPECT_EQ(rink->venues()[0]->schedulesFileDate, schedulesDate);
    EXPECT_EQ(fileModificationDate(cachedFile("venue-1_schedules.b1")), schedulesDate);
    EXPECT_FALSE(std::filesystem::exists(cachedFile("venue-001_schedules.b1")));
    EXPECT_EQ(rink->errorCode(), ErrorCode::noError);
    // The downloaded files carry the dates that were listed for them, so replacing the stale
    // copies is no mismatch.
    EXPECT_FALSE(rink->mismatchError());
}

TEST_F(RinkDataTest, AReceivedFileThatDoesNotDecodeLeavesTheCacheAndTheRecordsAsTheyWere) {
    const auto rink = RinkData::create(rinkID);
    // Fills the records and the folder from the server first, so that there is something a bad
    // file could damage.
    refresh(*rink);
    readEverything(*rink);
    const auto venues = rink->venues();
    const auto venue = venues[0];
    const auto schedule = venue->weeklySchedule(week(0));
    const auto items = schedule->items();
    const auto cover = rink->coverPhotoCache();
    const auto notices = rink->noticesCache();
    const auto photos = rink->photoListCache();
    const auto cachedBefore = folderNames(rinkFolder());

    // Two thirds of a good file: the beginning decodes and the end is missing. A handler that
    // applied entries while still reading would leave half a change behind.
    const auto truncated = [&](const std::string& name) {
        const Data body = bytesOf(servedFile(name));
        return Data(body.begin(), body.begin() + std::ptrdiff_t(body.size() * 2 / 3));
    };
    // A complete start, the date and both weeks, followed by a count of -1.
    DataEncoder negative;
    negative.putDouble(mainDate);
    negative.putUInt32(week(-1));
    negative.putUInt32(week(2));
    negative.putInt(-1);
    // Claims 2^40 entries, over a trillion, and holds one string. Reserving room for that count
    // before reading would run out of memory instead of reporting invalid data.
    DataEncoder huge;
    huge.putDouble(mainDate);
    huge.putInt(std::int64_t(1) << 40);
    huge.putString("notices.b1");

    const std::string weekly = WeeklySchedule::fileName(1, week(0));
    struct Case {
        std::string fileName;
        Data body;
        std::function<void(const Data&)> handle;
    };
    const Case cases[] = {
        {"main.b1", truncated("main.b1"), [&](const Data& b) { rink->handleMainFile(b); }},
        {"main.b1", negative.data(), [&](const Data& b) { rink->handleMainFile(b); }},
        {"main.b1", Data{}, [&](const Data& b) { rink->handleMainFile(b); }},
        {"notices.b1", truncated("notices.b1"), [&](const Data& b) { rink->handleNoticesFile(b); }},
        {"notices.b1", huge.data(), [&](const Data& b) { rink->handleNoticesFile(b); }},
        {"photoCollection.b1", truncated("photoCollection.b1"),
         [&](const Data& b) { rink->handlePhotoCollectionFile(b); }},
        {"docCollection.b1", truncated("docCollection.b1"),
         [&](const Data& b) { rink->handleDocCollectionFile(b); }},
        {"venue-1_schedules.b1", truncated("venue-1_schedules.b1"),
         [&](const Data& b) { rink->handleSchedulesFile(venue, b); }},
        {"venue-1_schedules.b1", huge.data(), [&](const Data& b) { rink->handleSchedulesFile(venue, b); }},
        {weekly, truncated(weekly), [&](const Data& b) { rink->handleWeeklyFile(schedule, b); }},
    };
    // Grows by one entry per case, since all of them use one store and no successful refresh
    // empties its log in between.
    std::string log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        // The date is kept along with the bytes, because writing the same bytes again would show
        // only there.
        const Data cached = bytesOf(cachedFile(c.fileName));
        const auto cachedDate = fileModificationDate(cachedFile(c.fileName));
        c.handle(c.body);
        EXPECT_EQ(rink->errorCode(), ErrorCode::invalidData);
        log = appendingErrorLogEntry(
            log, errorLogEntry(publicationTime, ErrorCode::invalidData, "Invalid data for " + c.fileName));
        EXPECT_EQ(rink->errorLog(), log);
        EXPECT_EQ(bytesOf(cachedFile(c.fileName)), cached);
        EXPECT_EQ(fileModificationDate(cachedFile(c.fileName)), cachedDate);
    }
    EXPECT_EQ(rink->venues(), venues);
    EXPECT_EQ(venue->schedulesCache->size(), 4u);
    EXPECT_EQ(venue->weeklySchedule(week(0)), schedule);
    EXPECT_EQ(schedule->items(), items);
    // A weekly file that fails to decode does mark its week, while the sessions read earlier stay
    // available.
    EXPECT_EQ(schedule->downloadStatus, DownloadStatus::invalidData());
    EXPECT_EQ(rink->coverPhotoCache(), cover);
    EXPECT_EQ(rink->noticesCache(), notices);
    EXPECT_EQ(rink->photoListCache(), photos);
    EXPECT_EQ(folderNames(rinkFolder()), cachedBefore);
    EXPECT_EQ(rink->mainFileDate(), *published(rinkPath + "main.b1").date);
    // A body that does not decode never gets as far as the comparison of dates.
    EXPECT_FALSE(rink->mismatchError());
}

TEST_F(RinkDataTest, AReceivedSchedulesFileKeepsOneEntryPerWeekInWeekOrder) {
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    readEverything(*rink);
    const auto venue = rink->venues()[0];
    const TimeInterval announced = *venue->schedulesFileDate;
    // Kept to show that a week already in the list is updated in place: its date becomes 8.0 and
    // the object stays the same.
    const auto kept = venue->weeklySchedule(week(1));
    // Another date than the announced one: the weeks are merged, but not synced.
    const TimeInterval fileDate = announced + 0.5;
    // The entries are out of order on purpose of the check: week(2) comes before week(-6). Venue
    // 2's file and 30 February name no week of venue 1 and are skipped.
    const Data body = schedulesFileBody(fileDate, {{WeeklySchedule::fileName(1, week(2)), 5.0},
                                                   {WeeklySchedule::fileName(1, week(-6)), 6.0},
                                                   {WeeklySchedule::fileName(2, week(0)), 7.0},
                                                   {WeeklySchedule::fileName(1, week(1)), 8.0},
                                                   {"venue-1_week-2024-02-30.b1", 9.0},
                                                   {WeeklySchedule::fileName(1, week(5)), 10.0}});
    support::NotificationRecorder recorder({NotificationName::schedulesChanged});
    rink->handleSchedulesFile(venue, body);
    // The second pass has to find its weeks already listed and add none, so the list still has six
    // entries while the posts and the log texts number two.
    rink->handleSchedulesFile(venue, body);
    std::vector<std::pair<DayCode, TimeInterval>> weeks;
    for (const auto& schedule : *venue->schedulesCache)
        weeks.emplace_back(schedule->weekOf, schedule->fileDate);
    const TimeInterval unchanged = *published(rinkPath + WeeklySchedule::fileName(1, week(-1))).date;
    const TimeInterval thisWeek = *published(rinkPath + WeeklySchedule::fileName(1, week(0))).date;
    // Weeks -1 and 0 are not in the body and keep their published dates. Weeks -6 and 5 lie
    // outside the store's range, yet they stay because a mismatched file is merged without a sync.
    EXPECT_EQ(weeks, (std::vector<std::pair<DayCode, TimeInterval>>{{week(-6), 6.0},
                                                                    {week(-1), unchanged},
                                                                    {week(0), thisWeek},
                                                                    {week(1), 8.0},
                                                                    {week(2), 5.0},
                                                                    {week(5), 10.0}}));
    EXPECT_EQ(venue->weeklySchedule(week(1)), kept);
    EXPECT_EQ(recorder.received().size(), 2u);
    EXPECT_TRUE(rink->mismatchError());
    EXPECT_EQ(fileModificationDate(cachedFile("venue-1_schedules.b1")), fileDate);
    ASSERT_EQ(errorLogTexts().size(), 2u);
    // The dates differ by half a second, so the text also gives them as plain numbers. For a
    // difference of two seconds, as with the weekly file below, the expected text has the date
    // strings alone.
    EXPECT_EQ(errorLogTexts()[0],
              "date mismatch for venue-1_schedules.b1 - Harborview Ice Arena (North Rink)\n"
              "    modified  " +
                  dateTimeString(fileDate) + "  " + fmt::format("{}", fileDate) + "\n    expected  " +
                  dateTimeString(announced) + "  " + fmt::format("{}", announced));

    // A venue without weeks yet gets a list that starts with the new one.
    rink->handleMainFile(mainFileBody(mainFile({venueEntry(1), venueEntry(9)})));
    const auto added = rink->venues()[1];
    rink->handleSchedulesFile(added,
                              schedulesFileBody(fileDate, {{WeeklySchedule::fileName(9, week(0)), 3.0}}));
    settle(*rink);
    ASSERT_TRUE(added->schedulesCache);
    ASSERT_EQ(added->schedulesCache->size(), 1u);
    EXPECT_EQ(added->schedulesCache->front()->weekOf, week(0));
}

TEST_F(RinkDataTest, AReceivedWeeklyFileIsShownAnnouncedOnceAndChecked) {
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    readEverything(*rink);
    const auto schedule = rink->venues()[0]->weeklySchedule(week(1));
    const std::string weekly = WeeklySchedule::fileName(1, week(1));
    Data body = bytesOf(servedFile(weekly));
    const TimeInterval inner = schedule->fileDate + 2;
    // The file begins with its date as eight bytes in the machine's own order. Only these are
    // overwritten, so the sessions after them still decode and the date is the one thing that
    // differs.
    const auto bits = std::bit_cast<std::array<std::uint8_t, 8>>(inner);
    std::copy(bits.begin(), bits.end(), body.begin());
    support::NotificationRecorder recorder({NotificationName::weeklyScheduleChanged});
    rink->handleWeeklyFile(schedule, body);
    // A downloaded week posts twice, once for the request and once for the outcome. Here the
    // handler is called directly, so only the outcome is announced.
    EXPECT_EQ(recorder.received().size(), 1u);
    EXPECT_EQ(*recorder.received()[0].value<std::uint32_t>("weekOf"), week(1));
    EXPECT_TRUE(schedule->downloadStatus.isIdle());
    ASSERT_TRUE(schedule->cachedItems);
    EXPECT_FALSE(schedule->cachedItems->empty());
    EXPECT_TRUE(rink->mismatchError());
    EXPECT_EQ(fileModificationDate(cachedFile(weekly)), inner);
    ASSERT_EQ(errorLogTexts().size(), 1u);
    EXPECT_EQ(errorLogTexts()[0], "date mismatch for " + weekly + " - Harborview Ice Arena\n    modified  " +
                                      dateTimeString(inner) + "\n    expected  " +
                                      dateTimeString(schedule->fileDate));
}

TEST_F(RinkDataTest, AWeeklyFileArrivingAfterItsVenueWasDroppedIsStillHandled) {
    const auto rink = RinkData::create(rinkID);
    rink->handleMainFile(mainFileBody(mainFile({venueEntry(1), venueEntry(2)})));
    const std::string weekly = WeeklySchedule::fileName(1, week(0));
    std::shared_ptr<WeeklySchedule> schedule;
    {
        // The block ends the test's own hold on venue 2, so the test does not keep it alive once
        // the store has dropped it.
        const auto dropped = rink->venues()[1];
        schedule = std::make_shared<WeeklySchedule>(dropped, week(0), 1.0);
    }
    const std::string name = WeeklySchedule::fileName(2, week(0));
    // Venue 2's file is served with venue 1's sessions, held back until the venue is gone.
    server.script(serverPath(name), answer(200, textOf(bytesOf(servedFile(weekly)))));
    // The answer waits at the server until release, which guarantees that the second main file is
    // handled while the request is still open.
    server.hold(serverPath(name));
    rink->requestWeeklySchedule(schedule, name);
    rink->handleMainFile(mainFileBody(mainFile({venueEntry(1)})));
    ASSERT_EQ(idsOf(rink->venues()), (std::vector<std::int64_t>{1}));
    // Starts after the request was made, so the post for the request is not counted and one
    // remains for the answer.
    support::NotificationRecorder recorder({NotificationName::weeklyScheduleChanged});
    server.release(serverPath(name));
    settle(*rink);
    ASSERT_EQ(recorder.received().size(), 1u);
    EXPECT_EQ(*recorder.received()[0].value<std::int64_t>("venueID"), 2);
    EXPECT_TRUE(schedule->cachedItems);
}

TEST_F(RinkDataTest, SyncingAVenuesWeeksFetchesThisAndNextWeekAndRemovesFilesOutsideTheRange) {
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    readEverything(*rink);
    const auto venue = rink->venues()[0];
    {
        // The list of weeks is changed under the store's lock. The new week goes in at the front
        // because the list is kept in week order and -3 comes before -1.
        std::lock_guard guard(rink->storeLock());
        venue->schedulesCache->insert(venue->schedulesCache->begin(),
                                      std::make_shared<WeeklySchedule>(venue, week(-3), 1.0));
    }
    const std::string early = WeeklySchedule::fileName(1, week(-3));
    // These are for the cleanup: a week before the range, two temporary files and a finished
    // schedules file. Venue 3's schedules file is the one that has to survive.
    for (const std::string& name :
         {early, WeeklySchedule::fileName(3, week(0)) + ".tmp", std::string("venue-3_schedules.b1.tmp"),
          std::string("venue-3_schedules.b1")})
        touch(cachedFile(name));
    std::filesystem::remove(cachedFile(WeeklySchedule::fileName(1, week(0))));
    std::filesystem::remove(cachedFile(WeeklySchedule::fileName(1, week(2))));
    // The file stays but its date no longer matches the listed one, so week(-1) counts as stale
    // rather than missing.
    ASSERT_TRUE(
        platform::FileManager::setModificationDate(cachedFile(WeeklySchedule::fileName(1, week(-1))), 12.0));
    // Forgets the requests of the refresh and of readEverything, so that what is listed below
    // comes from the sync alone.
    server.clear();

    rink->syncWeeklyFiles(venue);
    settle(*rink);
    auto requested = requestedNames();
    // The order in which the requests are made is not part of the check.
    std::sort(requested.begin(), requested.end());
    // Week -1 is stale and week 0 is missing, so both are fetched. Week 1 is cached with the right
    // date. Week 2 is missing too, but it lies beyond next week and is left until it is asked for.
    EXPECT_EQ(requested, (std::vector<std::string>{WeeklySchedule::fileName(1, week(-1)),
                                                   WeeklySchedule::fileName(1, week(0))}));
    EXPECT_FALSE(venue->weeklySchedule(week(-3)));
    EXPECT_EQ(venue->schedulesCache->front()->weekOf, week(-1));
    const auto names = folderNames(rinkFolder());
    EXPECT_FALSE(names.contains(early));
    EXPECT_FALSE(names.contains(WeeklySchedule::fileName(3, week(0)) + ".tmp"));
    EXPECT_FALSE(names.contains("venue-3_schedules.b1.tmp"));
    EXPECT_TRUE(names.contains("venue-3_schedules.b1"));
    EXPECT_TRUE(names.contains(WeeklySchedule::fileName(1, week(0))));
    EXPECT_FALSE(names.contains(WeeklySchedule::fileName(1, week(2))));
}

// The cached schedules file is a pipe, so that its reader is held between reading and installing
// while a newer one is received.
TEST_F(RinkDataTest, ACachedSchedulesFileReadWhileANewerOneArrivesNeverReplacesIt) {
    const auto rink = RinkData::create(rinkID);
    constexpr TimeInterval announced = publicationTime - 7000.5;
    const std::string schedules = "venue-1_schedules.b1";
    MainFile file = mainFile({venueEntry(1)});
    // Gives the venue an announced date for its schedules. Nothing is cached under that name yet,
    // so no request follows.
    file.files = {{schedules, announced}};
    rink->handleMainFile(mainFileBody(file));
    settle(*rink);
    const auto venue = rink->venues().at(0);
    // The received file's own reader asks the server again; that answer never comes.
    server.script(serverPath(schedules), silence());

    const std::filesystem::path pipe = cachedFile(schedules);
    // Opening a pipe for reading waits for a writer, and reading waits for bytes. This holds the
    // store's reader in the middle of its work for as long as the test needs.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Platform times count from 1 January 2001 and file times from 1 January 1970, which is
    // 978307200 seconds earlier. The result here is 1709719399.5, split below into 1709719399
    // seconds and 500000000 nanoseconds.
    const double unixDate = announced + 978307200.0;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {time_t(std::floor(unixDate)), long((unixDate - std::floor(unixDate)) * 1e9)}};
    // With the announced date on it the pipe passes for a current cached file, so the store reads
    // it instead of asking the server.
    ASSERT_EQ(::utimensat(AT_FDCWD, pipe.c_str(), times, 0), 0);
    const std::string weekly = WeeklySchedule::fileName(1, week(0));

    std::thread reader([&] { venue->weeklySchedule(week(0)); });
    // Returns only once the reader has opened its end, so from here on the old file is known to be
    // in reading.
    const int writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    // Installs the newer list while the reader still waits for bytes. This can finish only if the
    // reader does not hold the store's lock while it reads.
    rink->handleSchedulesFile(venue, schedulesFileBody(announced + 60, {{weekly, 2.0}}));
    const Data older = schedulesFileBody(announced, {{weekly, 1.0}});
    // The old content is sent after the newer list is in place, and closing the pipe then gives
    // the reader its end of file.
    ASSERT_EQ(::write(writer, older.data(), older.size()), ssize_t(older.size()));
    ::close(writer);
    reader.join();

    std::lock_guard guard(rink->storeLock());
    ASSERT_TRUE(venue->schedulesCache);
    ASSERT_EQ(venue->schedulesCache->size(), 1u);
    // 2.0 comes from the received file. A value of 1.0 would mean that the late reader had put the
    // old list over it.
    EXPECT_EQ((*venue->schedulesCache)[0]->fileDate, 2.0);
}
