/*
 * Runs the clock timer with its real background thread, but under a wall clock the test sets. The
 * tick timer is inspected and fired by blocks run on that thread, so tests need not wait for a
 * tick to fall due. What a tick reports travels on to the main thread and arrives once that thread
 * runs its loop. The timer ticks each minute by default and each second while a face or delegate
 * is registered.
 */
#include "ClockFixture.h"
#include "sync/dates/ClockGlobals.h"

#include <pthread.h>

using platform::TimeInterval;

namespace {

// The tick timer as the clock thread sees it.
struct TickTimer {
    bool exists = false;
    TimeInterval fireDate = 0;
    TimeInterval interval = 0;
    std::string threadName;
    std::string systemThreadName;
    bool operator==(const TickTimer&) const = default;
};

void PrintTo(const TickTimer& t, std::ostream* out) {
    *out << (t.exists ? "ticking at " : "stopped ") << std::fixed << t.fireDate << " every " << t.interval
         << " on " << t.threadName << " (" << t.systemThreadName << ")";
}

TickTimer tickTimer(ClockTimer& clock) {
    TickTimer seen;
    // The timer belongs to the clock thread, so it is read there. The call returns after the block
    // has run, which is what makes `seen` complete and the captures by reference valid. The thread
    // has to be started first.
    clock.clockUpdateThread()->invoke([&] {
        if (const platform::Timer* timer = clock.clockUpdateTimer()) {
            seen.exists = timer->isValid();
            seen.fireDate = timer->fireDate();
            seen.interval = timer->interval();
        }
        seen.threadName = platform::Thread::currentThreadName();
        // Linux limits a thread name to 16 bytes with the closing zero, so "Clock Update Thread"
        // comes back as the 15 characters "Clock Update Th".
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        seen.systemThreadName = name;
    });
    return seen;
}

TickTimer ticking(TimeInterval fireDate, TimeInterval interval) {
    return {true, fireDate, interval, "Clock Update Thread", "Clock Update Th"};
}

void fireTick(ClockTimer& clock) {
    clock.clockUpdateThread()->invoke([&] { clock.clockUpdateTimer()->fire(); });
}

} // namespace

using ClockThreadTest = ClockFixture;

TEST_F(ClockThreadTest, StartingTicksOnceAndSchedulesTheNextWholeTickOfTheWallClock) {
    struct Case {
        bool delegateFirst;
        TickTimer timer;
    };
    const double now = at(2024, 3, 9, 12, 0, 30.25);
    for (const Case& c : {Case{false, ticking(at(2024, 3, 9, 12, 1, 0), 60)},
                          Case{true, ticking(at(2024, 3, 9, 12, 0, 31), 1)}}) {
        // Hides the fixture's clock, because each case needs a timer whose thread was never
        // started.
        ClockTimer clock;
        platform::Clock::setNow(now);
        pretendOffset = 7215.5;
        if (c.delegateFirst) clock.addTimeDelegate(delegate("popover"));
        EXPECT_EQ(clock.clockUpdateThread(), nullptr);
        // Cleared so that the value checked below can only come from the tick made by starting.
        currentDate() = 0;

        clock.startClockUpdateThread();
        EXPECT_EQ(tickTimer(clock), c.timer) << c.delegateFirst;
        // 12:00:30.25 plus 7215.5 seconds is 14:00:45.75, rounded to 14:00:46. The fire dates
        // above ignore the offset and follow the wall clock.
        EXPECT_EQ(currentDate(), at(2024, 3, 9, 14, 0, 46));
        support::drainMainThread();
    }
}

TEST_F(ClockThreadTest, RegistrationsRescheduleTheTickOnTheClockThread) {
    clock.startClockUpdateThread();
    EXPECT_EQ(tickTimer(clock), ticking(at(2024, 3, 9, 12, 1, 0), 60));

    const auto popover = delegate("popover");
    platform::Clock::setNow(at(2024, 3, 9, 12, 0, 40.5));
    clock.addTimeDelegate(popover);
    // From 12:00:40.5 the next whole second is 41. After the removal at 50.1 the next whole minute
    // is 12:01:00.
    EXPECT_EQ(tickTimer(clock), ticking(at(2024, 3, 9, 12, 0, 41), 1));

    platform::Clock::setNow(at(2024, 3, 9, 12, 0, 50.1));
    clock.removeTimeDelegate(popover.get());
    EXPECT_EQ(tickTimer(clock), ticking(at(2024, 3, 9, 12, 1, 0), 60));
}

TEST_F(ClockThreadTest, TicksOnTheClockThreadReachTheMainThreadInOrder) {
    clock.addTimeDelegate(delegate("popover"));
    clock.startClockUpdateThread();
    platform::Clock::setNow(at(2024, 3, 9, 23, 59, 30));
    // A tick on the old day makes the next one a change of day; what it reports is then cleared
    // away.
    fireTick(clock);
    support::drainMainThread();
    posted.clear();
    received.clear();

    const double midnight = at(2024, 3, 10, 0, 0, 0);
    platform::Clock::setNow(midnight + 0.2);
    fireTick(clock);
    // The tick has run, but its reports are only queued until the main thread runs its loop.
    EXPECT_TRUE(posted.empty());
    ASSERT_TRUE(support::runLoopUntil([&] { return posted.size() == 2; }));
    EXPECT_EQ(posted, (std::vector<std::string>{NotificationName::currentDateChanged,
                                                NotificationName::currentTimeOfDayChanged}));
    ASSERT_FALSE(received.empty());
    // The delegate gets midnight itself, without the 0.2 seconds by which the tick was late.
    EXPECT_EQ(received.back(), (Received{"popover", midnight, true}));
    EXPECT_EQ(currentDay(), makeDayCode(2024, 3, 10));
}

TEST_F(ClockThreadTest, StoppingEndsTheTicksButNotTheThread) {
    clock.startClockUpdateThread();
    clock.stopClockTimer();
    // No valid timer and no times, but both thread names, since the thread still answers.
    TickTimer stopped = ticking(0, 0);
    stopped.exists = false;
    EXPECT_EQ(tickTimer(clock), stopped);

    // A window closing after that still changes the interval, which schedules a new tick.
    const auto watch = face("face");
    platform::Clock::setNow(at(2024, 3, 9, 12, 0, 30.5));
    clock.addClockFace(watch);
    EXPECT_EQ(tickTimer(clock), ticking(at(2024, 3, 9, 12, 0, 31), 1));
    clock.removeClockFace(watch.get());

    clock.stopClockTimer();
    platform::Clock::setNow(at(2024, 3, 9, 12, 5, 10));
    clock.startClockUpdateThread();
    EXPECT_EQ(tickTimer(clock), ticking(at(2024, 3, 9, 12, 6, 0), 60));
    // Starting again ticks at once, even though the thread was already running.
    EXPECT_EQ(currentDate(), at(2024, 3, 9, 12, 5, 10));
}

// The process then ends with the clock thread still running, as the quit leaves it.
TEST(ApplicationClock, IsOneObjectWhoseThreadOutlivesTheQuit) {
    // There is no fixture here, so the test sets the time and releases it itself.
    platform::Clock::setNow(731678430.5);
    ClockTimer& clock = clockTimer();
    EXPECT_EQ(&clock, &clockTimer());
    clock.startClockUpdateThread();
    clock.stopClockTimer();
    // The block could only run, and report this name, on a thread that is still alive after the
    // stop.
    EXPECT_EQ(tickTimer(clock).threadName, "Clock Update Thread");
    platform::Clock::setNow(std::nullopt);
}
