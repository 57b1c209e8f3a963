/*
 * Moves a kiosk-mode today window and a plain window in and out of the front and checks that the
 * application's cursor hider starts and stops its timer to match. The timer is fired by hand, so
 * the test needn't sit through the ten seconds.
 */
#include "TodayWindowFixture.h"

#include "platform/core/Timer.h"
#include "platform/ui/Cursor.h"
#include "shell/AppController.h"
#include "shell/KioskMode.h"

#include <gtest/gtest.h>

using namespace fixture;
using platform::Cursor;

TEST_F(TodayWindowTest,
       TheIdlePointerGoesTenSecondsAfterAKioskTodayWindowBecomesMainAndComesBackWhenItResigns) {
    AppController app(appSupport.path(), {});
    const IdleCursorHider& hider = app.cursorHider();
    platform::Window other;
    other.makeKeyAndOrderFront();
    kioskMode = true;
    TodayWindowController& controller = open();
    controller.window()->makeKeyAndOrderFront();
    ASSERT_TRUE(hider.enableCursorHiding());
    ASSERT_NE(hider.idleTimer(), nullptr);
    EXPECT_EQ(hider.idleTimer()->fireDate(), publicationTime + 10);
    hider.idleTimer()->fire();
    EXPECT_TRUE(Cursor::isHiddenUntilMouseMoves());

    // Another window in front shows the pointer and stops the timer.
    other.makeKeyAndOrderFront();
    EXPECT_FALSE(hider.enableCursorHiding());
    EXPECT_FALSE(Cursor::isHiddenUntilMouseMoves());
    // The timer is asked for anew after each change, because the hider gives null once it has
    // stopped.
    EXPECT_EQ(hider.idleTimer(), nullptr);

    controller.window()->close();

    // Outside kiosk mode a today window in front leaves the pointer alone.
    kioskMode = false;
    TodayWindowController& ordinary = open();
    ordinary.window()->makeKeyAndOrderFront();
    EXPECT_FALSE(hider.enableCursorHiding());
    EXPECT_EQ(hider.idleTimer(), nullptr);
    ordinary.window()->close();
    other.close();
    // Work queued by the closes runs here, while app and other still exist.
    support::drainMainThread();
}
