/*
 * Checks a timer that hides the mouse cursor after ten seconds without input. The wall clock is
 * fixed and moved by hand, so the tests do not wait: they read the timer's fireDate and call fire
 * themselves. Input is reported either through noteInput or by moving the mouse over a window.
 */
#include "shell/IdleCursorHider.h"

#include "platform/core/Clock.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Window.h"

#include "platform/ui/detail/WindowWidget.h"

#include <QTest>

#include <gtest/gtest.h>

using platform::Clock;
using platform::Cursor;

namespace {

constexpr platform::TimeInterval start = 800000000;

class IdleCursorHiderTest : public testing::Test {
protected:
    void SetUp() override { Clock::setNow(start); }
    // The hidden cursor and the fixed clock are global and would carry over into the next test.
    void TearDown() override {
        Cursor::setHiddenUntilMouseMoves(false);
        Clock::setNow(std::nullopt);
    }
    IdleCursorHider hider;
};

} // namespace

TEST_F(IdleCursorHiderTest, TheCursorGoesTenSecondsAfterTheLastInput) {
    hider.noteInput();
    EXPECT_EQ(hider.idleTimer(), nullptr) << "off: no timer";

    hider.setEnableCursorHiding(true);
    hider.noteInput();
    ASSERT_NE(hider.idleTimer(), nullptr);
    EXPECT_EQ(hider.idleTimer()->fireDate(), start + 10);
    // Input within the first second leaves the timer; later input moves it to 10 seconds from then.
    Clock::setNow(start + 0.9);
    hider.noteInput();
    EXPECT_EQ(hider.idleTimer()->fireDate(), start + 10);
    Clock::setNow(start + 1.5);
    hider.noteInput();
    EXPECT_EQ(hider.idleTimer()->fireDate(), start + 11.5);

    EXPECT_FALSE(Cursor::isHiddenUntilMouseMoves());
    hider.idleTimer()->fire();
    EXPECT_TRUE(Cursor::isHiddenUntilMouseMoves());
    // Firing also drops the timer, so hiding is not repeated without new input.
    EXPECT_EQ(hider.idleTimer(), nullptr);
    // The next input starts a new timer.
    Clock::setNow(start + 30);
    hider.noteInput();
    ASSERT_NE(hider.idleTimer(), nullptr);
    EXPECT_EQ(hider.idleTimer()->fireDate(), start + 40);
}

TEST_F(IdleCursorHiderTest, TurningItOffShowsTheCursorAndStopsTheTimer) {
    hider.setEnableCursorHiding(true);
    hider.noteInput();
    hider.idleTimer()->fire();
    ASSERT_TRUE(Cursor::isHiddenUntilMouseMoves());
    // Starts a fresh timer, so that turning off has one to stop.
    hider.noteInput();
    hider.setEnableCursorHiding(false);
    EXPECT_FALSE(Cursor::isHiddenUntilMouseMoves());
    EXPECT_EQ(hider.idleTimer(), nullptr);
}

TEST_F(IdleCursorHiderTest, TurningItOnStartsTheTimerAndSteadyMovesKeepThePointer) {
    platform::Window window({40, 40, 300, 200});
    window.makeKeyAndOrderFront();
    hider.setEnableCursorHiding(true);
    ASSERT_NE(hider.idleTimer(), nullptr);
    EXPECT_EQ(hider.idleTimer()->fireDate(), start + 10);

    // The mouse moving over the window every half second for half a minute.
    for (int step = 1; step <= 60; ++step) {
        Clock::setNow(start + step * 0.5);
        QTest::mouseMove(window.widget(), QPoint(10 + step, 50));
        ASSERT_NE(hider.idleTimer(), nullptr);
        // Input less than a second after the timer was last set leaves it alone, so up to a second
        // may be missing: with half-second steps at least 9 of the 10 seconds remain, and 8.9
        // allows for rounding.
        EXPECT_GT(hider.idleTimer()->fireDate() - Clock::now(), 8.9);
    }
    // The last move was at start + 30, and a timer is set to ten seconds from an input at the
    // latest.
    EXPECT_LE(hider.idleTimer()->fireDate(), start + 40);
    hider.idleTimer()->fire();
    EXPECT_TRUE(Cursor::isHiddenUntilMouseMoves());
    // The next move brings it back.
    QTest::mouseMove(window.widget(), QPoint(150, 120));
    EXPECT_FALSE(Cursor::isHiddenUntilMouseMoves());
}
