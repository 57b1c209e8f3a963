/*
 * Checks how a week gets its sessions from a cached file, and when it asks the store for a new
 * one. The tests encode a file byte by byte, save it with a chosen modification date and call
 * items(). A file with exactly the announced date is decoded and kept in cachedItems; a missing or
 * differently dated one leads to a request, provided the download status is idle. A file that
 * cannot be decoded sets the status to invalidData, which then holds back further requests. The
 * fake store records the requests instead of sending them.
 */
#include "sync/records/WeeklySchedule.h"
#include "platform/core/FileManager.h"
#include "support/FakeRinkStore.h"
#include "support/TemporaryFolder.h"
#include "sync/encoding/DataEncoder.h"
#include "sync/local/LocalFiles.h"
#include "sync/records/Venue.h"

#include <gtest/gtest.h>

using platform::Data;
using platform::TimeInterval;
using support::FakeRinkStore;

namespace {

// The fraction makes a comparison in whole seconds show up, and one half is exact in binary, so
// the date can be compared for equality.
constexpr TimeInterval announced = 757382400.5;

// One session as the tests write it. Kind and day are wider here than the single byte each gets in
// the file.
struct Session {
    std::int64_t kind;
    std::int64_t day;
    std::int16_t time;
    std::int16_t duration;
    std::string subtitle;
    std::string note;
};

// Takes the count apart from the sessions so that a test can announce more or fewer than follow.
// The order is fixed: date, count, then for each session kind, day, time, duration, subtitle and
// note.
Data weeklyFile(std::int64_t count, const std::vector<Session>& sessions) {
    DataEncoder encoder;
    encoder.putDouble(announced);
    encoder.putInt(count);
    for (const Session& s : sessions) {
        encoder.putInt8(static_cast<std::int8_t>(s.kind));
        encoder.putInt8(static_cast<std::int8_t>(s.day));
        encoder.putInt16(s.time);
        encoder.putInt16(s.duration);
        encoder.putString(s.subtitle);
        encoder.putString(s.note);
    }
    return encoder.data();
}

// The well-formed case, where the count matches the sessions.
Data weeklyFile(const std::vector<Session>& sessions) {
    return weeklyFile(static_cast<std::int64_t>(sessions.size()), sessions);
}

class WeeklyScheduleTest : public testing::Test {
protected:
    // The date becomes the file's modification date, which is what items() compares with the
    // announced one. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void writeWeek(const Data& bytes, TimeInterval date) {
        ASSERT_TRUE(saveFile(bytes, "venue-7_week-2025-01-05.b1", folder.path(), date));
    }
    // What the store should have recorded after one request. The name in it is the one the
    // fixture's venue 7 and week of 5 January 2025 produce.
    const FakeRinkStore::Request weeklyRequest{"weekly", "venue-7_week-2025-01-05.b1", 0};

    support::TemporaryFolder folder;
    std::shared_ptr<FakeRinkStore> store = std::make_shared<FakeRinkStore>(folder.path());
    std::shared_ptr<Venue> venue = std::make_shared<Venue>(7, VenueKind::iceSheet, "", "", 0, store);
    // Holds the venue weakly, so the fixture's own venue pointer is what keeps it reachable.
    std::shared_ptr<WeeklySchedule> week =
        std::make_shared<WeeklySchedule>(venue, makeDayCode(2025, 1, 5), announced);
};

TEST(WeeklyScheduleFileName, PadsMonthAndDayAndKeepsTheWholeYear) {
    const struct {
        std::int64_t venueID;
        DayCode week;
        const char* name;
    } cases[] = {
        {7, makeDayCode(2025, 1, 5), "venue-7_week-2025-01-05.b1"},
        {123, makeDayCode(2024, 11, 24), "venue-123_week-2024-11-24.b1"},
        {1, makeDayCode(12345, 12, 31), "venue-1_week-12345-12-31.b1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeeklySchedule::fileName(c.venueID, c.week), c.name);
}

TEST_F(WeeklyScheduleTest, ReadsTheSessionsOfAFileWithExactlyTheAnnouncedDateOnce) {
    // The second time, 1500, does not fit in one byte, so it also shows that times are read as 16
    // bits.
    writeWeek(weeklyFile({{4, 0, 360, 60, "Patch", ""}, {5, 6, 1500, 45, "", "Bring skates"}}), announced);
    const auto items = week->items();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    const ScheduleItem& first = *(*items)[0];
    EXPECT_EQ(first.kind, SessionKind::freestyle);
    EXPECT_EQ(first.day, 0);
    EXPECT_EQ(first.time, 360);
    EXPECT_EQ(first.duration, 60);
    EXPECT_EQ(first.subtitle, "Patch");
    EXPECT_EQ(first.weeklySchedule().lock(), week);
    const ScheduleItem& second = *(*items)[1];
    EXPECT_EQ(second.kind, SessionKind::skatingSchool);
    EXPECT_EQ(second.day, 6);
    EXPECT_EQ(second.time, 1500);
    EXPECT_EQ(second.note, "Bring skates");
    EXPECT_TRUE(store->requests.empty());
    EXPECT_TRUE(week->downloadStatus.isIdle());

    // With the file gone, a second answer can only come from cachedItems. Comparing the pointers
    // below shows that the sessions are the same objects, not equal copies.
    ASSERT_TRUE(platform::FileManager::removeItem(folder.path() / "venue-7_week-2025-01-05.b1"));
    const auto again = week->items();
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)[0], (*items)[0]);
}

TEST_F(WeeklyScheduleTest, ACountOfZeroIsCachedAsAnEmptyWeek) {
    writeWeek(weeklyFile({}), announced);
    const auto items = week->items();
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->empty());
    // cachedItems holds a list with nothing in it, which differs from holding no list: the first
    // means a week without sessions, the second a week not yet read.
    ASSERT_TRUE(week->cachedItems);
    EXPECT_TRUE(store->requests.empty());
}

TEST_F(WeeklyScheduleTest, AFileOffByAnyFractionOfASecondIsStaleAndRequested) {
    // Near 757 million a double moves in steps of about 0.00000012, so even the offset of 1e-6
    // survives the addition. Older and newer files are equally stale.
    for (const TimeInterval offset : {0.25, -0.25, 1e-6, 2.0}) {
        store->requests.clear();
        writeWeek(weeklyFile({{4, 0, 360, 60, "", ""}}), announced + offset);
        // The status needs no reset between rounds: a stale file leaves the week idle, or the next
        // round would record no request.
        EXPECT_FALSE(week->items()) << offset;
        EXPECT_EQ(store->requests, std::vector{weeklyRequest}) << offset;
        EXPECT_FALSE(week->cachedItems);
    }
    // A missing file is handled like a stale one.
    store->requests.clear();
    ASSERT_TRUE(platform::FileManager::removeItem(folder.path() / "venue-7_week-2025-01-05.b1"));
    EXPECT_FALSE(week->items());
    EXPECT_EQ(store->requests, std::vector{weeklyRequest});
}

TEST_F(WeeklyScheduleTest, RequestsOnlyWhileIdle) {
    const DownloadStatus busy[] = {DownloadStatus::requested(), DownloadStatus::invalidResponse(404),
                                   DownloadStatus::noResponse("offline"), DownloadStatus::invalidData()};
    // No file has been written, so the status alone decides whether a request goes out.
    for (const DownloadStatus& status : busy) {
        week->downloadStatus = status;
        EXPECT_FALSE(week->items());
    }
    EXPECT_TRUE(store->requests.empty());
}

TEST_F(WeeklyScheduleTest, AFileThatBreaksTheLayoutIsInvalidDataAndNotAskedForAgain) {
    Data cut = weeklyFile({{4, 0, 360, 60, "Patch", "Note"}});
    // Drops the last byte written, which belongs to the note, so the data ends inside the final
    // field.
    cut.pop_back();
    Data dateAlone = weeklyFile({});
    // The date is a double of 8 bytes, so what remains stops just before the count.
    dateAlone.resize(8);
    const struct {
        const char* what;
        Data bytes;
    } cases[] = {
        {"negative count", weeklyFile(-1, {})},
        {"count beyond what the data holds", weeklyFile(std::int64_t(1) << 40, {{4, 0, 360, 60, "", ""}})},
        {"count one above the sessions", weeklyFile(2, {{4, 0, 360, 60, "", ""}})},
        {"kind 19", weeklyFile({{19, 0, 360, 60, "", ""}})},
        {"kind -1", weeklyFile({{-1, 0, 360, 60, "", ""}})},
        {"weekday 7", weeklyFile({{4, 7, 360, 60, "", ""}})},
        {"weekday -1", weeklyFile({{4, -1, 360, 60, "", ""}})},
        {"cut short", cut},
        {"date alone", dateAlone},
    };
    for (const auto& c : cases) {
        // The case before left invalidData behind. Starting from idle shows that this file sets
        // the status itself.
        week->downloadStatus = DownloadStatus::idle();
        writeWeek(c.bytes, announced);
        EXPECT_FALSE(week->items()) << c.what;
        EXPECT_EQ(week->downloadStatus, DownloadStatus::invalidData()) << c.what;
        EXPECT_FALSE(week->cachedItems) << c.what;
        // The second call finds the status no longer idle, so the same bad file does not cause a
        // download each time the week is shown.
        EXPECT_FALSE(week->items()) << c.what;
        EXPECT_TRUE(store->requests.empty()) << c.what;
    }
}

} // namespace

// The sessions of a week share one block: a session held after its week's list has gone keeps
// its place and fields, and the sessions count as live until the last of them is let go.
TEST_F(WeeklyScheduleTest, ASessionHeldAloneKeepsItsIdentityAndTheWeeksSessionsCountAsLive) {
    // The counter covers the whole process, so the test compares with its value at the start and
    // not with zero.
    const long before = platform::InstanceCounted<ScheduleItem>::liveInstances();
    writeWeek(weeklyFile({{4, 0, 360, 60, "Patch", ""}, {5, 6, 1500, 45, "", "Bring skates"}}), announced);
    std::shared_ptr<const ScheduleItem> held;
    {
        const auto items = week->items();
        ASSERT_TRUE(items);
        held = (*items)[1];
        // Together with the end of this scope, which drops items, this lets go of the list and
        // leaves held as the test's only hold on a session.
        week->cachedItems.reset();
    }
    // Both sessions still count although only the second is held. Once held is reset, the count
    // falls by two at once.
    EXPECT_EQ(platform::InstanceCounted<ScheduleItem>::liveInstances(), before + 2);
    EXPECT_EQ(held->note, "Bring skates");
    EXPECT_EQ(held->time, 1500);
    held.reset();
    EXPECT_EQ(platform::InstanceCounted<ScheduleItem>::liveInstances(), before);
}
