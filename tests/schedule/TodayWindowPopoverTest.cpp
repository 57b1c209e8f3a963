/*
 * Opens and closes the today window's popovers by click, by action, by quitting and by a change in
 * the rink's error state. Each step is checked from several sides: the controller's showing flags,
 * Qt's active popup and the count of living popover controllers, which shows that a closed popover
 * was also released. The clicks need a window that is already shown, which openOn takes care of.
 */
#include "TodayWindowFixture.h"

#include "platform/core/Image.h"
#include "platform/ui/Button.h"
#include "schedule/TodayOptionsPopoverViewController.h"
#include "shell/AppController.h"
#include "shell/CautionPopoverViewController.h"
#include "shell/RefreshPopoverViewController.h"
#include "shell/SettingsValues.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

// The count covers the whole process, so a popover controller kept alive by a stray reference
// shows up as a count that doesn't return to 0.
template <typename T> long live() {
    return platform::InstanceCounted<T>::liveInstances();
}

// A click of the user on the button, through the window.
void click(platform::Button& button) {
    // The click goes to the top-level QWindow and not to the button's widget, so Qt routes it as
    // it would a real one and an open popup gets to see it first. The button's centre is therefore
    // mapped to window coordinates.
    QWidget* widget = button.widget();
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(widget->window(), widget->rect().center()));
    support::drainMainThread();
}

bool anyPopupShown() {
    return QApplication::activePopupWidget() != nullptr;
}

// The rink's refresh runs to its end.
void refreshToTheEnd(RinkData& rink) {
    rink.refreshNow();
    // refreshNow only starts the refresh; the run loop has to turn until the rink reports that it
    // has ended.
    ASSERT_TRUE(support::runLoopUntil([&] { return !rink.refreshInProgress(); }));
}

} // namespace

TEST_F(TodayWindowTest, ASecondClickOnAPopoversButtonClosesItAndOpensNothing) {
    TodayWindowController& controller = openOn(mainRinkID);
    struct Case {
        const char* what;
        platform::Button* button;
        bool TodayWindowController::*showing;
        long (*open)();
    };
    // Each row ties a button to the flag it sets and to the instance count of its popover's
    // controller, so both popovers go through the same steps.
    const Case cases[] = {
        {"refresh", controller.refreshButton, &TodayWindowController::showingRefreshPopover,
         &live<RefreshPopoverViewController>},
        {"options", controller.gearButton, &TodayWindowController::showingOptionsPopover,
         &live<TodayOptionsPopoverViewController>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(*c.button);
        ASSERT_TRUE(support::runLoopUntil(anyPopupShown));
        EXPECT_TRUE(controller.*c.showing);
        EXPECT_EQ(c.open(), 1);
        // One click can both dismiss the popup, by landing outside it, and run the button's
        // action. The flag and the count together show that the action didn't open a new popover
        // in place of the old one.
        click(*c.button);
        EXPECT_FALSE(controller.*c.showing);
        EXPECT_FALSE(anyPopupShown());
        EXPECT_EQ(c.open(), 0);
        // The next click opens it again; the action run while it is open closes it too.
        click(*c.button);
        EXPECT_TRUE(controller.*c.showing);
        // performClick runs the action without a mouse event, so here the popup isn't dismissed by
        // a click outside it and the action itself has to close the popover.
        c.button->performClick();
        EXPECT_FALSE(controller.*c.showing);
        EXPECT_EQ(c.open(), 0);
    }
}

TEST_F(TodayWindowTest, TheWindowRefusesToCloseWhileAPopoverIsOpen) {
    TodayWindowController& controller = openOn(mainRinkID);
    controller.showOptionsPopover();
    // performClose is a request that the window may refuse, and it does so while the options
    // popover shows; the same request succeeds once closePopovers has run.
    controller.window()->performClose();
    EXPECT_TRUE(controller.window()->isVisible());
    controller.closePopovers();
    EXPECT_FALSE(controller.showingOptionsPopover);
    controller.window()->performClose();
    EXPECT_FALSE(controller.window()->isVisible());
}

TEST_F(TodayWindowTest, TheQuitClosesThePopoversSoThatTheWindowClosesAndSavesItsSettings) {
    AppController app(appSupport.path(), {});
    // This controller isn't in the fixture's list, so TearDown won't close it; the application's
    // quit has to.
    auto controller = std::make_shared<TodayWindowController>();
    app.addWindowController(controller,
                            Settings{{"rinkID", platform::Value::fromInt64(rinkID)},
                                     {"venueID", platform::Value::fromInt64(mainRinkID)},
                                     {"chimeOption", platform::Value::fromBool(false)}},
                            false);
    controller->showWindow();
    waitForDay(*controller);
    controller->showRefreshRinkStatus();
    ASSERT_TRUE(controller->showingRefreshPopover);

    // The popovers must go before the windows are asked to close, or the open one would make its
    // window refuse and stay visible.
    app.applicationWillTerminate();
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_EQ(live<RefreshPopoverViewController>(), 0);
    EXPECT_TRUE(app.windowControllers().empty());
    // Settings are stored under the controller's class name. The two values read back are the ones
    // passed in above, so they show that the window's own settings were saved.
    const auto stored = app.windowSettings().find("TodayWindowController");
    ASSERT_NE(stored, app.windowSettings().end());
    EXPECT_EQ(boolSetting(*stored->second.asDictionary(), "chimeOption"), false);
    EXPECT_EQ(intSetting(*stored->second.asDictionary(), "venueID"), mainRinkID);
}

TEST_F(TodayWindowTest, TheRefreshButtonShowsTheRinksErrorAndItsPopoverFlipsWithIt) {
    TodayWindowController& controller = openOn(mainRinkID);
    const auto rink = controller.chosenRink();
    EXPECT_EQ(controller.refreshButton->image(), platform::Image::named("NSRefreshTemplate"));
    click(*controller.refreshButton);
    ASSERT_TRUE(controller.showingRefreshPopover);

    // A scripted status 500 for master.b1 makes the next refresh end in an error.
    server.script(serverPath("master.b1"), answer(500, "down"));
    refreshToTheEnd(*rink);
    support::drainMainThread();
    ASSERT_NE(rink->errorCode(), ErrorCode::noError);
    EXPECT_EQ(controller.refreshButton->image(), platform::Image::named("NSCaution"));
    // The open popover turned into the caution kind at the same button.
    EXPECT_FALSE(controller.showingRefreshPopover);
    EXPECT_TRUE(controller.showingCautionPopover);
    // One count falls to 0 as the other rises to 1: the refresh popover is replaced, not covered
    // by a second one.
    EXPECT_EQ(live<RefreshPopoverViewController>(), 0);
    EXPECT_EQ(live<CautionPopoverViewController>(), 1);

    controller.closePopovers();
    // With the script gone the next refresh succeeds, which clears the error and brings the plain
    // refresh image back.
    server.unscript(serverPath("master.b1"));
    refreshToTheEnd(*rink);
    support::drainMainThread();
    EXPECT_EQ(rink->errorCode(), ErrorCode::noError);
    EXPECT_EQ(controller.refreshButton->image(), platform::Image::named("NSRefreshTemplate"));
}
