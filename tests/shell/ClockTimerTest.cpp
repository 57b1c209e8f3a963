/*
 * Moves the wall clock and the pretend offset by hand, ticks the fixture's clock, and checks what
 * it stores, posts and delivers. The time shown is the wall clock plus the offset, rounded to
 * whole seconds; day and minute are read from it in the default zone. Registered faces and
 * delegates also choose the tick interval: frequent while at least one is registered, normal
 * otherwise. Posts and deliveries pile up in the fixture's lists, so tests that look at one step
 * empty them first.
 */
#include "ClockFixture.h"
#include "sync/dates/ClockGlobals.h"

#include <thread>

using platform::TimeInterval;

namespace {
const std::string dateChanged = NotificationName::currentDateChanged;
const std::string timeOfDayChanged = NotificationName::currentTimeOfDayChanged;
} // namespace

using ClockTimerTest = ClockFixture;

// Each case ticks twice: at `from` to put the clock into a known state, then at `to`, whose posts
// and stored values are checked. A post is due when the day or the minute differs, not when merely
// the seconds do.
TEST_F(ClockTimerTest, TickStoresTheTimeAndAnnouncesANewDayBeforeANewMinute) {
    struct Moment {
        double now;
        double offset;
    };
    struct Case {
        const char* what;
        const char* zone;
        Moment from, to;
        std::vector<std::string> posts;
        double date;
        DayCode day;
        int minuteOfDay;
    };
    const double noon = at(2024, 3, 9, 12, 0, 0);
    const double midnight = at(2024, 3, 10, 0, 0, 0);
    const double day = 86400, hour = 3600;
    // Minutes count from local midnight: 12:00 is 12 * 60 = 720 and 13:00 is 780. Rounding comes
    // before the comparison, so noon + 59.5 becomes noon + 60, minute 721, and is posted as a new
    // minute. A whole day ahead keeps minute 720, so only the date is posted.
    const Case cases[] = {
        {"same minute", "UTC", {noon + 10, 0}, {noon + 50.4, 0}, {}, noon + 50, makeDayCode(2024, 3, 9), 720},
        {"next minute",
         "UTC",
         {noon + 50, 0},
         {noon + 60, 0},
         {timeOfDayChanged},
         noon + 60,
         makeDayCode(2024, 3, 9),
         721},
        {"rounded into the next minute",
         "UTC",
         {noon + 50, 0},
         {noon + 59.5, 0},
         {timeOfDayChanged},
         noon + 60,
         makeDayCode(2024, 3, 9),
         721},
        {"midnight",
         "UTC",
         {midnight - 30, 0},
         {midnight + 0.2, 0},
         {dateChanged, timeOfDayChanged},
         midnight,
         makeDayCode(2024, 3, 10),
         0},
        {"pretend one day ahead",
         "UTC",
         {noon + 10, 0},
         {noon + 20, day},
         {dateChanged},
         noon + day + 20,
         makeDayCode(2024, 3, 10),
         720},
        {"pretend a day and an hour ahead",
         "UTC",
         {noon + 10, 0},
         {noon + 20, day + hour},
         {dateChanged, timeOfDayChanged},
         noon + day + hour + 20,
         makeDayCode(2024, 3, 10),
         780},
        {"back to real time",
         "UTC",
         {noon + 10, day + hour},
         {noon + 20, 0},
         {dateChanged, timeOfDayChanged},
         noon + 20,
         makeDayCode(2024, 3, 9),
         720},
        // Five hours behind UTC: local midnight.
        {"midnight in the user's zone",
         "America/New_York",
         {midnight + 5 * hour - 30, 0},
         {midnight + 5 * hour, 0},
         {dateChanged, timeOfDayChanged},
         midnight + 5 * hour,
         makeDayCode(2024, 3, 10),
         0},
    };
    for (const Case& c : cases) {
        platform::TimeZone::setDefaultZone(c.zone);
        platform::Clock::setNow(c.from.now);
        pretendOffset = c.from.offset;
        clock.updateClock();
        // The first tick may post as well, since the clock still holds the previous case's time.
        posted.clear();

        platform::Clock::setNow(c.to.now);
        pretendOffset = c.to.offset;
        clock.updateClock();
        EXPECT_EQ(posted, c.posts) << c.what;
        EXPECT_EQ(currentDate(), c.date) << c.what;
        EXPECT_EQ(currentDay(), c.day) << c.what;
        EXPECT_EQ(currentMinuteOfDay(), c.minuteOfDay) << c.what;
    }
}

// The delegate is registered first yet served second, so the order comes from the kind of observer
// and not from registration.
TEST_F(ClockTimerTest, FacesThenDelegatesGetTheRoundedTimeAtEveryTick) {
    clock.addTimeDelegate(delegate("delegate"));
    clock.addClockFace(face("face"));
    received.clear();

    // The wall clock's 12:00:40.4 plus 3600 seconds is 13:00:40.4, delivered as 13:00:40. The
    // second tick has the same time and is still delivered.
    platform::Clock::setNow(at(2024, 3, 9, 12, 0, 40.4));
    pretendOffset = 3600.0;
    clock.updateClock();
    clock.updateClock();
    const double shown = at(2024, 3, 9, 13, 0, 40);
    EXPECT_EQ(received, (std::vector<Received>{
                            {"face", shown, true},
                            {"delegate", shown, true},
                            {"face", shown, true},
                            {"delegate", shown, true},
                        }));
}

TEST_F(ClockTimerTest, AFirstClockFaceShowsTheClocksDateThenTicksAtOnce) {
    // The test does not set this time; it relies on the fixture starting the clock there.
    const double before = at(2024, 3, 9, 12, 0, 30);
    clock.updateClock();
    platform::Clock::setNow(before + 15.3);
    EXPECT_EQ(clock.clockUpdateInterval(), ClockTimer::normalInterval);

    clock.addClockFace(face("face"));
    EXPECT_EQ(received, (std::vector<Received>{{"face", before, true}, {"face", before + 15, true}}));
    EXPECT_EQ(clock.clockUpdateInterval(), ClockTimer::frequentInterval);
}

TEST_F(ClockTimerTest, TheFirstRegistrationTicksAtOnceAndTheLastReturnsToMinutesWithoutATick) {
    const double start = at(2024, 3, 9, 12, 0, 30);
    clock.updateClock();
    const auto watch = face("face");
    const auto popover = delegate("popover");

    platform::Clock::setNow(start + 5);
    // As the first registration a delegate gets just the tick, without the stored date that a face
    // is given beforehand.
    clock.addTimeDelegate(popover);
    EXPECT_EQ(clock.clockUpdateInterval(), ClockTimer::frequentInterval);
    EXPECT_EQ(received, (std::vector<Received>{{"popover", start + 5, true}}));

    // Already ticking every second: the face only gets the clock's date.
    platform::Clock::setNow(start + 9);
    clock.addClockFace(watch);
    EXPECT_EQ(received.back(), (Received{"face", start + 5, true}));

    received.clear();
    platform::Clock::setNow(start + 12);
    // One observer is left, in the other list, so the interval stays frequent until that one goes
    // too.
    clock.removeTimeDelegate(popover.get());
    EXPECT_EQ(clock.clockUpdateInterval(), ClockTimer::frequentInterval);
    clock.removeClockFace(watch.get());
    EXPECT_EQ(clock.clockUpdateInterval(), ClockTimer::normalInterval);
    EXPECT_TRUE(received.empty());
    // Still the time of the last tick: neither the face's registration at start + 9 nor the
    // removals at start + 12 ticked.
    EXPECT_EQ(currentDate(), start + 5);

    clock.updateClock();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(currentDate(), start + 12);
}

TEST_F(ClockTimerTest, EachObjectIsRegisteredOnceAndUnknownRemovalsChangeNothing) {
    const auto watch = face("face");
    const auto popover = delegate("popover");
    const auto stranger = delegate("stranger");
    clock.addClockFace(watch);
    clock.addTimeDelegate(popover);
    clock.addClockFace(watch);
    clock.addTimeDelegate(popover);
    clock.removeTimeDelegate(stranger.get());
    received.clear();

    clock.updateClock();
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(clock.clockUpdateInterval(), ClockTimer::frequentInterval);

    // One removal each is enough, which shows that the second registrations were not counted.
    clock.removeClockFace(watch.get());
    clock.removeTimeDelegate(popover.get());
    EXPECT_EQ(clock.clockUpdateInterval(), ClockTimer::normalInterval);
    received.clear();
    clock.updateClock();
    EXPECT_TRUE(received.empty());
}

TEST_F(ClockTimerTest, TimeChangedOffTheMainThreadReachesTheListsOfDeliveryTime) {
    const auto watch = face("face");
    clock.addClockFace(watch);
    clock.addTimeDelegate(delegate("popover"));
    received.clear();

    clock.timeChanged(100);
    EXPECT_EQ(received, (std::vector<Received>{{"face", 100, true}, {"popover", 100, true}}));

    received.clear();
    // Once joined, the call has returned, yet nothing has arrived: from another thread the
    // delivery waits for the main run loop, while the direct call above delivered before
    // returning.
    std::thread([&] { clock.timeChanged(200); }).join();
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(support::runLoopUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (std::vector<Received>{{"face", 200, true}, {"popover", 200, true}}));

    // A face removed before the push arrives is not touched.
    received.clear();
    std::thread([&] { clock.timeChanged(300); }).join();
    clock.removeClockFace(watch.get());
    ASSERT_TRUE(support::runLoopUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<Received>{{"popover", 300, true}}));
}

// The result is the smallest multiple of the interval that is not before now, so a time on the
// grid is returned unchanged. Here t lies 30 seconds past a minute, which makes t + 30 the next
// multiple of 60; below zero the rounding still goes upwards, from -90.5 to -60 and not to -120.
TEST(ClockTimer, NextTickFallsOnTheWallClocksGridOfTheInterval) {
    struct Case {
        TimeInterval now, interval, tick;
    };
    // 2024-03-09 12:00:30 UTC in seconds since the reference date.
    const TimeInterval t = 731678430;
    for (const Case& c : {
             Case{t, 60, t + 30},
             Case{t + 29.999, 60, t + 30},
             Case{t + 30, 60, t + 30},
             Case{t + 0.25, 1, t + 1},
             Case{t, 1, t},
             Case{-90.5, 60, -60},
         })
        EXPECT_EQ(ClockTimer::nextTickDate(c.now, c.interval), c.tick) << c.now << " every " << c.interval;
}
