/*
 * Checks that a RinkData store survives being archived, and what decoding makes of odd input. The
 * tests start from one dictionary with a value for each archived key, change a key where needed,
 * and decode it into a store. The round trip goes through the real keyed archiver and unarchiver;
 * the other tests call decode directly. The clock is fixed because decoding moves the week range
 * according to the current week.
 */
#include "sync/rink/RinkData.h"

#include "platform/core/Clock.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <functional>
#include <gtest/gtest.h>

using platform::TimeInterval;
using platform::Value;

namespace {

// Wednesday 6 March 2024, 12:00 UTC; its week starts on Sunday 3 March.
constexpr TimeInterval now = 731419200.0;
const DayCode thisWeek = makeDayCode(2024, 3, 3);

// Negative offsets are past weeks: week(-1) is 25 February 2024.
DayCode week(int offset) {
    return addDays(thisWeek, 7 * offset);
}

class RinkDataArchiveTest : public testing::Test {
protected:
    void SetUp() override { platform::Clock::setNow(now); }
    // The fixed time is shared state outside the fixture, so it is taken back for the tests that
    // run after this one.
    void TearDown() override { platform::Clock::setNow(std::nullopt); }

    // The time stamps all differ, so two dates swapped in encoding or decoding would show.
    // firstWeek is week(-1), the earliest start that decoding leaves alone; an older one would
    // come back changed and break the round trip.
    static Value::Dictionary everyKey() {
        Value::Array dismissed{Value::fromInt64(4), Value::fromInt64(9)};
        Value::Array daily{Value::fromInt64(2), Value::fromInt64(1)};
        return {
            {"rinkID", Value::fromInt64(12)},
            {"firstWeek", Value::fromUInt32(week(-1))},
            {"lastWeek", Value::fromUInt32(week(3))},
            {"mainFileDate", Value::fromDate(now - 1000.25)},
            {"noticesFileDate", Value::fromDate(now - 2000.5)},
            {"photosFileDate", Value::fromDate(now - 3000.75)},
            {"docsFileDate", Value::fromDate(now - 4000)},
            {"dismissedNotices", Value::fromArray(dismissed)},
            {"errorCode", Value::fromInt64(1)},
            {"mismatchError", Value::fromBool(true)},
            {"prevMismatchError", Value::fromBool(true)},
            {"errorLog",
             Value::fromString("3/6/2024 11:00:00 am  --  Unable to contact server\nhttp://h/master.b1")},
            {"lastRefreshTimeStamp", Value::fromDate(now - 7200)},
            {"errorTimeStamp", Value::fromDate(now - 3600)},
            {"lastViewed", Value::fromDate(now - 60)},
            {"chimeVenueID", Value::fromInt64(3)},
            {"weeklyVenueID", Value::fromInt64(2)},
            {"dailyVenueIDs", Value::fromArray(daily)},
        };
    }
    // Wraps the keys in an object of the archive's class name, which decode insists on.
    static std::shared_ptr<RinkData> decoded(Value::Dictionary keys) {
        return RinkData::decode(Value::object(RinkData::archiveClassName, std::move(keys)));
    }
};

} // namespace

TEST_F(RinkDataArchiveTest, EveryKeySurvivesTheRoundTripThroughTheKeyedArchive) {
    const auto original = decoded(everyKey());
    ASSERT_TRUE(original);
    const auto archive = platform::KeyedArchiver::archivedData(original->encode());
    // The list names the classes the unarchiver may accept.
    const auto value = platform::KeyedUnarchiver::unarchive(archive, {RinkData::archiveClassName});
    ASSERT_TRUE(value);
    // Compares the whole dictionary, so a key that encode leaves out, adds or writes as another
    // type fails here, before the single fields are looked at.
    EXPECT_EQ(*value, Value::object(RinkData::archiveClassName, everyKey()));
    const auto restored = RinkData::decode(*value);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->rinkID, 12);
    EXPECT_EQ(restored->firstWeek(), week(-1));
    EXPECT_EQ(restored->lastWeek(), week(3));
    EXPECT_EQ(restored->mainFileDate(), now - 1000.25);
    EXPECT_EQ(restored->docsFileDate(), now - 4000);
    EXPECT_EQ(restored->dismissedNotices(), (std::vector<std::int64_t>{4, 9}));
    EXPECT_EQ(restored->errorCode(), ErrorCode::connectionError);
    EXPECT_TRUE(restored->mismatchError());
    EXPECT_TRUE(restored->prevMismatchError());
    EXPECT_EQ(restored->lastRefreshTimeStamp(), now - 7200);
    EXPECT_EQ(restored->errorTimeStamp(), now - 3600);
    EXPECT_EQ(restored->lastViewed(), now - 60);
    EXPECT_EQ(restored->chimeVenueID(), 3);
    EXPECT_EQ(restored->weeklyVenueID(), 2);
    EXPECT_EQ(restored->dailyVenueIDs(), (std::vector<std::int64_t>{2, 1}));
    // Nothing else comes back: the data is read again from the cache.
    EXPECT_FALSE(restored->mainFileRead());
    EXPECT_TRUE(restored->venues().empty());
    EXPECT_FALSE(restored->noticesCache());
    EXPECT_FALSE(restored->rinkInfo());
    EXPECT_EQ(restored->photosFolder(), "");
    EXPECT_EQ(restored->secondsToNextRefresh(), -1);

    // A store's missing dates are written as nil and read back as none.
    const auto fresh = RinkData::create(5);
    // A new store covers only the current week, and that range comes back unchanged.
    const auto again = RinkData::decode(fresh->encode());
    EXPECT_FALSE(again->mainFileDate());
    EXPECT_FALSE(again->lastRefreshTimeStamp());
    EXPECT_EQ(again->firstWeek(), thisWeek);
    EXPECT_EQ(again->lastWeek(), thisWeek);
}

TEST_F(RinkDataArchiveTest, AKeyOfTheWrongTypeGivesTheFieldsEmptyValue) {
    // One key, the value put in its place, and what must be true of the store decoded from it.
    struct Case {
        const char* key;
        Value value;
        std::function<bool(const RinkData&)> holds;
    };
    // The number 3 is a known error code, while 7 and -1 lie outside the known ones and read as
    // noError. In a list one element of the wrong type empties the whole list, so the valid 1
    // beside "x" is dropped too. A plain number is not taken for a date, even when its value would
    // make sense as one.
    const Case cases[] = {
        {"errorCode", Value::fromInt64(3),
         [](const RinkData& r) { return r.errorCode() == ErrorCode::invalidData; }},
        {"errorCode", Value::fromInt64(7),
         [](const RinkData& r) { return r.errorCode() == ErrorCode::noError; }},
        {"errorCode", Value::fromInt64(-1),
         [](const RinkData& r) { return r.errorCode() == ErrorCode::noError; }},
        {"errorCode", Value::fromString("2"),
         [](const RinkData& r) { return r.errorCode() == ErrorCode::noError; }},
        {"dismissedNotices", Value(), [](const RinkData& r) { return r.dismissedNotices().empty(); }},
        {"dismissedNotices", Value::fromArray({Value::fromInt64(1), Value::fromString("x")}),
         [](const RinkData& r) { return r.dismissedNotices().empty(); }},
        {"dailyVenueIDs", Value::fromInt64(1), [](const RinkData& r) { return r.dailyVenueIDs().empty(); }},
        {"errorLog", Value::fromInt64(5), [](const RinkData& r) { return r.errorLog().empty(); }},
        {"mainFileDate", Value::fromDouble(now), [](const RinkData& r) { return !r.mainFileDate(); }},
        {"lastViewed", Value::fromString("yesterday"), [](const RinkData& r) { return !r.lastViewed(); }},
        {"lastRefreshTimeStamp", Value::fromInt64(1),
         [](const RinkData& r) { return !r.lastRefreshTimeStamp(); }},
        {"mismatchError", Value::fromString("yes"), [](const RinkData& r) { return !r.mismatchError(); }},
        {"chimeVenueID", Value::fromDate(now), [](const RinkData& r) { return r.chimeVenueID() == 0; }},
        {"rinkID", Value(), [](const RinkData& r) { return r.rinkID == 0; }},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that just one key differs from a good archive.
        auto keys = everyKey();
        keys[c.key] = c.value;
        const auto rink = decoded(keys);
        // A bad field costs only that field; the store itself is still decoded.
        ASSERT_TRUE(rink);
        EXPECT_TRUE(c.holds(*rink)) << c.key;
    }
    // Here the wrapping is wrong, not a field: another class name, or a dictionary without a
    // class, gives no store at all.
    EXPECT_FALSE(RinkData::decode(Value::object("Venue", everyKey())));
    EXPECT_FALSE(RinkData::decode(Value::fromDictionary(everyKey())));
}

TEST_F(RinkDataArchiveTest, TheWeekRangeStartsAtMostOneWeekBeforeTheCurrentWeek) {
    struct Case {
        // Offsets in weeks from the current week, as week() takes them.
        int first, last;
        int expectedFirst, expectedLast;
    };
    // The start is settled first, as the later of the stored week and last week. An end that lies
    // before that start then becomes this week. For -3 to -2 the start moves to -1, and as -2 is
    // before -1 the end becomes 0. For -3 to 2 the end is already after -1 and stays.
    const Case cases[] = {
        {-3, -2, -1, 0}, // an old range: from last week to this week
        {-3, 2, -1, 2},  // only the start moves
        {-1, 3, -1, 3},  // kept
        {1, 3, 1, 3},    // a range in the future is kept
        {3, 1, 3, 0},    // a last week before a future first week becomes this week and stays before it
    };
    for (const auto& c : cases) {
        auto keys = everyKey();
        keys["firstWeek"] = Value::fromUInt32(week(c.first));
        keys["lastWeek"] = Value::fromUInt32(week(c.last));
        const auto rink = decoded(keys);
        EXPECT_EQ(rink->firstWeek(), week(c.expectedFirst)) << c.first << " " << c.last;
        EXPECT_EQ(rink->lastWeek(), week(c.expectedLast)) << c.first << " " << c.last;
    }
}

TEST_F(RinkDataArchiveTest, DescriptionNamesTheRinkAndItsLastRefresh) {
    auto keys = everyKey();
    // Without the key the store has no last refresh, which the description gives as "none".
    keys.erase("lastRefreshTimeStamp");
    EXPECT_EQ(decoded(keys)->description(), "RinkData for rinkID 12  lastRefreshTimeStamp = none");
    // The stamp is two hours before the fixed noon, and the text gives it in UTC, so the result
    // does not depend on the machine's time zone.
    EXPECT_EQ(decoded(everyKey())->description(),
              "RinkData for rinkID 12  lastRefreshTimeStamp = 2024-03-06 10:00:00 +0000");
}
