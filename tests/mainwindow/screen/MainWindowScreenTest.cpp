/*
 * Checks the frames a shown main window really takes on a display: clamping, growing for the rink
 * and calendar sidebars, shrinking back, and zooming. Expected widths are built from 750 points
 * plus the controller's own sidebar widths, so they follow those when they change. Each frame is
 * read after the main thread is drained, since resizing may finish in posted work.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/MainWindowFixture.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/WindowPane.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

using fixture::Settings;
using platform::Rect;
using platform::Value;

// On a real display of 1920 x 1200 points (Xvfb, no window manager).
namespace {

class MainWindowScreenTest : public fixture::MainWindowTest {
protected:
    MainWindowController& shown(const Settings& settings) {
        MainWindowController& controller = open(settings);
        controller.showWindow();
        support::drainMainThread();
        return controller;
    }
    // Returns the frame the window ends up with, which need not be the one asked for.
    Rect frameAfter(MainWindowController& controller, const Rect& frame) {
        controller.window()->setFrame(frame);
        support::drainMainThread();
        return controller.window()->frame();
    }
};

const Settings knownRink{{"rinkID", Value::fromInt64(12)}};

} // namespace

TEST_F(MainWindowScreenTest, TheWindowOpensOnTheDisplayAtItsClampedFrame) {
    const auto screens = platform::Screen::screens();
    ASSERT_EQ(screens.size(), 1u);
    // The numbers in these tests rest on this size; on another display they would mean nothing, so
    // stop here.
    ASSERT_EQ(screens[0].frame, (Rect{0, 0, 1920, 1200}));
    MainWindowController& controller = shown(knownRink);
    const Rect opened = controller.window()->frame();
    EXPECT_GE(opened.width, 750 + controller.rinksSidebarDelta);
    EXPECT_GE(opened.height, 700);
    EXPECT_TRUE(screens[0].visibleFrame.intersection(opened) == opened);

    // Wrong on each count: too narrow, too tall, above the top and past the right edge. The width
    // rises to the minimum, the height is cut to 1200, which fits only at y 0, and x moves left
    // until the right edge is at 1920.
    frameAfter(controller, {1500, -20, 700, 4000});
    const Rect clamped = controller.clampWindowFrame(controller.window()->frame(), false);
    support::drainMainThread();
    const double width = 750 + controller.rinksSidebarDelta;
    EXPECT_EQ(clamped, (Rect{1920 - width, 0, width, 1200}));
    EXPECT_EQ(controller.window()->frame(), clamped);
}

TEST_F(MainWindowScreenTest, ShowingAndHidingTheRinkSidebarGivesBackTheExactFrame) {
    // The sidebar starts hidden, so the first toggle in each case shows it and the second hides
    // it.
    MainWindowController& controller =
        shown(Settings{{"rinkID", Value::fromInt64(12)}, {"showRinks", Value::fromBool(false)}});
    ASSERT_FALSE(controller.rinksVisible);
    const double sidebar = controller.rinksSidebarDelta;
    struct Case {
        const char* what;
        Rect before;
        Rect shown;
    };
    // An 820-point window must reach 750 + sidebar. At x 200 there is room on the right and x
    // stays. At x 1100 the right edge is already 1100 + 820 = 1920, so that edge stays and x moves
    // left. At 1300 the sidebar fits without growing.
    const Case cases[] = {
        {"at the least width it grows to the right", {200, 100, 820, 720}, {200, 100, 750 + sidebar, 720}},
        {"at the display's right edge it grows to the left",
         {1100, 100, 820, 720},
         {1920 - 750 - sidebar, 100, 750 + sidebar, 720}},
        {"wide enough it stays", {200, 100, 1300, 720}, {200, 100, 1300, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting frame has to be taken exactly, or the comparison after hiding would prove
        // nothing.
        ASSERT_EQ(frameAfter(controller, c.before), c.before);
        const Rect pane = controller.currentPane->frame();
        controller.toggleShowRinks();
        support::drainMainThread();
        EXPECT_EQ(controller.window()->frame(), c.shown);
        EXPECT_FALSE(controller.rinkListScroller->isHidden());
        controller.toggleShowRinks();
        support::drainMainThread();
        EXPECT_EQ(controller.window()->frame(), c.before);
        EXPECT_EQ(controller.currentPane->frame(), pane);
        // The width added for the sidebar is remembered for giving back; once it is hidden again
        // nothing may remain, or the next toggle would shrink the window too far.
        EXPECT_EQ(controller.showRinksDeltaWidth, 0);
    }
}

TEST_F(MainWindowScreenTest, TheCalendarSidebarTogglesOnlyInTheSchedulePane) {
    MainWindowController& controller = shown(knownRink);
    // The window is not in the schedule pane yet, so this toggle must leave the setting on.
    controller.toggleShowCalendar();
    EXPECT_TRUE(controller.showCalendar);

    controller.switchToPane(MainWindowPane::schedule);
    // Wide enough for the rink sidebar but not for the calendar as well, so showing the calendar
    // later has to widen the window.
    const Rect before = frameAfter(controller, {200, 100, 750 + controller.rinksSidebarDelta, 720});
    controller.toggleShowCalendar();
    support::drainMainThread();
    EXPECT_FALSE(controller.showCalendar);
    EXPECT_TRUE(controller.calendarScrollView->isHidden());
    controller.toggleShowCalendar();
    support::drainMainThread();
    const double grown = 750 + controller.rinksSidebarDelta + controller.weeklyCalendarSidebarDelta;
    EXPECT_EQ(controller.window()->frame(), (Rect{200, 100, grown, 720}));
    controller.toggleShowCalendar();
    support::drainMainThread();
    EXPECT_EQ(controller.window()->frame(), before);
}

TEST_F(MainWindowScreenTest, AZoomGivesTheWindowTheDisplaysHeightOnly) {
    MainWindowController& controller = shown(knownRink);
    const Rect before = frameAfter(controller, {300, 200, 1000, 720});
    controller.zoom();
    support::drainMainThread();
    // The column and width are kept; just the vertical extent changes, from 200 and 720 to the
    // full 0 and 1200.
    EXPECT_EQ(controller.window()->frame(), (Rect{before.x, 0, before.width, 1200}));
}
