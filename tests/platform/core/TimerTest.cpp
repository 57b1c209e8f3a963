/*
 * Tests one-shot and repeating timers against a clock set by hand. Most checks call fire directly
 * and need no waiting; the others let the event loop run timers that are already due. Fire dates
 * are computed from the set clock, so they can be compared with exact numbers.
 */
#include "platform/core/Timer.h"
#include "platform/core/Clock.h"
#include "support/EventLoop.h"

#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::Clock;
using platform::Timer;

class TimerTest : public testing::Test {
protected:
    // The set clock is shared by the whole process, so TearDown gives it back after each test.
    void SetUp() override { Clock::setNow(1000.0); }
    void TearDown() override { Clock::setNow(std::nullopt); }
};

TEST_F(TimerTest, OneShotFiresOnceAndBecomesInvalid) {
    int fired = 0;
    auto timer = Timer::schedule(600, false, [&](Timer&) { ++fired; });
    // 1000 on the clock plus the interval of 600.
    EXPECT_DOUBLE_EQ(timer->fireDate(), 1600.0);
    EXPECT_TRUE(timer->isValid());
    timer->fire();
    timer->fire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, RepeatingTimerStaysValidUntilInvalidated) {
    int fired = 0;
    auto timer = Timer::schedule(1, true, [&](Timer&) { ++fired; });
    timer->fire();
    timer->fire();
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
    timer->fire();
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, ActionMayDestroyItsTimer) {
    std::unique_ptr<Timer> timer;
    // The action frees the timer that is calling it, so fire must not touch the timer once the
    // action has returned.
    timer = Timer::schedule(5, false, [&](Timer&) { timer.reset(); });
    timer->fire();
    EXPECT_EQ(timer, nullptr);
}

TEST_F(TimerTest, FirstFireDateIsGivenAndRepeatsStayOnTheirGrid) {
    // The timer is due at once; the clock says how late the event loop runs it.
    struct Case {
        double wokeAt;
        double nextFire;
    };
    // The grid is 1000, 1060, 1120, 1180. Waking at 1000.3 leaves 1060 as the next date, not
    // 1060.3. Waking at 1130 skips the missed 1060 and 1120 and goes on at 1180, with a single
    // firing for the lot.
    for (const Case& c : {Case{1000.3, 1060.0}, Case{1130.0, 1180.0}}) {
        Clock::setNow(1000.0);
        int fired = 0;
        auto timer = Timer::scheduleAt(1000.0, 60, true, [&](Timer&) { ++fired; });
        EXPECT_DOUBLE_EQ(timer->fireDate(), 1000.0);
        Clock::setNow(c.wokeAt);
        ASSERT_TRUE(support::runLoopUntil([&] { return fired == 1; }));
        EXPECT_DOUBLE_EQ(timer->fireDate(), c.nextFire) << c.wokeAt;
        EXPECT_TRUE(timer->isValid());
    }
}

namespace {

std::vector<std::string> warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) warnings.push_back(message.toStdString());
}

} // namespace

// The last owner of a timer may let go of it, or invalidate it, on a worker thread: the due timer
// then never fires, and its own thread stops and deletes it.
TEST_F(TimerTest, ATimerLetGoOrInvalidatedOnAnotherThreadNeverFires) {
    warnings.clear();
    // Qt reports a timer stopped from a foreign thread as a warning, so the messages are recorded
    // and must stay empty.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    int fired = 0;
    auto dropped = Timer::schedule(0, false, [&](Timer&) { ++fired; });
    auto invalidated = Timer::schedule(0, true, [&](Timer&) { ++fired; });
    // Both timers are due, but the main thread is blocked in join and cannot run them before the
    // worker has let go.
    std::thread([&] {
        dropped.reset();
        invalidated->invalidate();
    }).join();
    support::drainMainThread();
    invalidated.reset();
    support::drainMainThread();
    qInstallMessageHandler(previous);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(warnings, std::vector<std::string>{});
}
