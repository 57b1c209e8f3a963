/*
 * Opens today windows on the fixture's rink with given settings and checks what they restore and
 * save, how they follow clock, zone and rink, and how they behave in kiosk mode. The server's
 * files, the clock and the kiosk flag belong to the surroundings, so a test sets them before it
 * opens the window they should affect. Data arrives through the run loop: tests wait for the day
 * or drain the main thread before reading results. Saved settings are treated as untrusted input,
 * with wrong types, unknown IDs and numbers out of range among the cases.
 */
#include "TodayWindowFixture.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "schedule/InfoView.h"
#include "shell/AppController.h"
#include "shell/KioskMode.h"
#include "shell/KioskWindow.h"
#include "shell/SettingsValues.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/Venue.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fixture;
using platform::Value;

namespace {

const DayCode friday = makeDayCode(2024, 3, 8);
const DayCode saturday = makeDayCode(2024, 3, 9);

// Gives 0 when no venue is chosen, so a comparison fails cleanly instead of reading through null.
// The saved settings also use 0 for none.
std::int64_t venueOf(const TodayWindowController& controller) {
    const auto venue = controller.chosenVenue();
    return venue ? venue->venueID : 0;
}

} // namespace

TEST_F(TodayWindowTest, TheColourModeComesFromItsKeyOrTheOlderDarkOption) {
    struct Case {
        const char* what;
        Settings saved;
        ColorMode mode;
    };
    // A numeric colorMode wins, and outside 0 to 2 it means the system's mode. Only without one is
    // darkOption read, and its false value gives the system's mode too, not light.
    const Case cases[] = {
        {"light", {{"colorMode", Value::fromInt64(0)}}, ColorMode::light},
        {"dark", {{"colorMode", Value::fromInt64(1)}}, ColorMode::dark},
        {"the system's", {{"colorMode", Value::fromInt64(2)}}, ColorMode::useSystemPref},
        {"above 2", {{"colorMode", Value::fromInt64(7)}}, ColorMode::useSystemPref},
        {"negative", {{"colorMode", Value::fromInt64(-1)}}, ColorMode::useSystemPref},
        {"the mode before the older option",
         {{"colorMode", Value::fromInt64(0)}, {"darkOption", Value::fromBool(true)}},
         ColorMode::light},
        {"older option dark", {{"darkOption", Value::fromBool(true)}}, ColorMode::dark},
        {"older option off", {{"darkOption", Value::fromBool(false)}}, ColorMode::useSystemPref},
        {"neither", {}, ColorMode::useSystemPref},
        {"a mode that is no number", {{"colorMode", Value::fromString("dark")}}, ColorMode::useSystemPref},
    };
    TodayWindowController& controller = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The controller is shared by all cases, so each starts from dark; a restore that left the
        // mode alone would then show up wherever another mode is expected.
        controller.colorMode = ColorMode::dark;
        controller.restoreSettings(c.saved);
        EXPECT_EQ(controller.colorMode, c.mode);
        using Name = platform::Appearance::Name;
        // With the system's mode the window has no appearance of its own and takes the one around
        // it.
        const std::optional<Name> look = c.mode == ColorMode::light  ? std::optional(Name::light)
                                         : c.mode == ColorMode::dark ? std::optional(Name::dark)
                                                                     : std::nullopt;
        EXPECT_EQ(controller.window()->appearance(), look);
    }
}

TEST_F(TodayWindowTest, SettingsComeBackAsSavedIntoTheWindowAndItsScheduleView) {
    // Fit, scale, sizes, chime and colour mode all differ from the defaults, and the venue is not
    // the one chosen by default, so a value that was not restored cannot pass unnoticed.
    const Settings saved{
        {"rinkID", Value::fromInt64(rinkID)},           {"venueID", Value::fromInt64(studioRinkID)},
        {"fitHeight", Value::fromBool(false)},          {"heightScaleFactor", Value::fromDouble(2.5)},
        {"scheduleFontSizeFit", Value::fromDouble(11)}, {"scheduleFontSizeScroll", Value::fromDouble(20)},
        {"chimeOption", Value::fromBool(false)},        {"colorMode", Value::fromInt64(1)},
    };
    // The frame and the class name are stored beside the window's settings but are not the
    // window's own, so they must not come back from it.
    Settings withRegistryKeys = saved;
    withRegistryKeys["frame"] = Value::fromString("1 2 3 4");
    withRegistryKeys["className"] = Value::fromString("TodayWindowController");
    TodayWindowController& controller = openOn(studioRinkID, withRegistryKeys);

    // Compares the whole map, which catches a key too many as well as one lost.
    EXPECT_EQ(controller.windowSettings(), saved);
    // The window shares the model's object for the rink and does not make a second one.
    EXPECT_EQ(controller.chosenRink(), model->rinkData(rinkID));
    EXPECT_EQ(venueOf(controller), studioRinkID);
    const TodayScheduleView& view = *controller.todayScheduleView;
    EXPECT_FALSE(view.fitHeight());
    EXPECT_EQ(view.heightScaleFactor, 2.5);
    EXPECT_EQ(view.fontSizeFit(), 11);
    EXPECT_EQ(view.fontSizeScroll(), 20);
    EXPECT_EQ(view.chosenRink(), controller.chosenRink());
    EXPECT_FALSE(controller.chimeOption);
    EXPECT_EQ(controller.window()->effectiveAppearance(), platform::Appearance::Name::dark);
}

TEST_F(TodayWindowTest, ARestoredRinkIDOfZeroShowsNoRinkAndMakesNoStore) {
    // An ID of 0 stands for no rink, and the venue saved with it has nothing to belong to.
    TodayWindowController& controller =
        open(Settings{{"rinkID", Value::fromInt64(0)}, {"venueID", Value::fromInt64(3)}});
    support::drainMainThread();
    EXPECT_EQ(controller.chosenRink(), nullptr);
    EXPECT_EQ(controller.chosenVenue(), nullptr);
    // Looking up a rink by ID can create its store, so an empty list shows that 0 was never looked
    // up.
    EXPECT_TRUE(model->recentRinks().empty());
    EXPECT_EQ(intSetting(controller.windowSettings(), "rinkID"), 0);
    // The saved 3 is given up, unlike a venue whose rink is still loading, which keeps its ID.
    EXPECT_EQ(intSetting(controller.windowSettings(), "venueID"), 0);
}

TEST_F(TodayWindowTest, SavedSizesAndScalesOutOfRangeComeBackInside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e300;
    struct Case {
        double saved;
        double scale;
        double fitSize;
        double scrollSize;
    };
    TodayWindowController& controller = open();
    const TodayScheduleView& view = *controller.todayScheduleView;
    // One saved number goes into all three settings. Scales are held to 0.5 to 4 and sizes to 9 to
    // 36, so 2 is a good scale but becomes size 9. NaN, zero and negative numbers give the
    // defaults 1, 12 and 14, while infinity goes to the upper limit.
    for (const Case& c : {Case{2, 2, 9, 9},
                          {nan, 1, 12, 14},
                          {-3, 1, 12, 14},
                          {0, 1, 12, 14},
                          {0.1, 0.5, 9, 9},
                          {huge, 4, 36, 36},
                          {std::numeric_limits<double>::infinity(), 4, 36, 36}}) {
        controller.restoreSettings({{"heightScaleFactor", Value::fromDouble(c.saved)},
                                    {"scheduleFontSizeFit", Value::fromDouble(c.saved)},
                                    {"scheduleFontSizeScroll", Value::fromDouble(c.saved)}});
        EXPECT_EQ(view.heightScaleFactor, c.scale) << c.saved;
        EXPECT_EQ(view.fontSizeFit(), c.fitSize) << c.saved;
        EXPECT_EQ(view.fontSizeScroll(), c.scrollSize) << c.saved;
    }
}

TEST_F(TodayWindowTest, ASavedVenueWaitsForTheRinksVenuesAndAnUnknownOneGivesTheFirst) {
    // Held before the window opens, so that the answer cannot arrive ahead of the checks on the
    // waiting state.
    server.hold(serverPath("main.b1"));
    TodayWindowController& waiting =
        open(Settings{{"rinkID", Value::fromInt64(rinkID)}, {"venueID", Value::fromInt64(studioRinkID)}});
    // The main file is on its way: the rink has no venues yet.
    ASSERT_TRUE(waiting.chosenRink()->venues().empty());
    EXPECT_EQ(waiting.chosenVenue(), nullptr);
    // While the venue is pending its saved ID is still written out, so saving at this moment does
    // not lose the choice.
    EXPECT_EQ(intSetting(waiting.windowSettings(), "venueID"), studioRinkID);
    server.release(serverPath("main.b1"));
    waitForDay(waiting);
    EXPECT_EQ(venueOf(waiting), studioRinkID);

    TodayWindowController& unknown =
        open(Settings{{"rinkID", Value::fromInt64(rinkID)}, {"venueID", Value::fromInt64(42)}});
    // The rink's venues are loaded by now, so the unknown ID is settled without a wait and the
    // first venue takes its place.
    EXPECT_EQ(venueOf(unknown), mainRinkID);
}

TEST_F(TodayWindowTest, DefaultsTakeTheFirstRecentRinkAndItsVenueOfTheSmallestDisplayOrder) {
    // No rink has been used yet, so there is none to default to.
    TodayWindowController& none = open();
    EXPECT_EQ(none.chosenRink(), nullptr);
    EXPECT_TRUE(none.todayScheduleView->fitHeight());
    EXPECT_TRUE(none.chimeOption);
    EXPECT_EQ(none.colorMode, ColorMode::useSystemPref);

    // Asking the model for the rink and reading its main file makes it a recent one, which the
    // next window opened without settings picks up.
    const auto rink = model->rinkData(rinkID);
    rink->readMainFile();
    settle(*rink);
    TodayWindowController& controller = open();
    EXPECT_EQ(controller.chosenRink(), rink);
    EXPECT_EQ(venueOf(controller), mainRinkID);
    EXPECT_EQ(controller.windowObject(), rink.get());
}

TEST_F(TodayWindowTest, TheClockAndTheScheduleFollowTheRinksZone) {
    // The machine runs in UTC: 17:00 there.
    TodayWindowController& controller = openOn(mainRinkID);
    EXPECT_EQ(controller.timeField->stringValue(), "12:00 pm");
    EXPECT_EQ(controller.dateField->stringValue(), "Wednesday, March 6, 2024");
    EXPECT_EQ(controller.currentDate, wednesday);
    // Minutes after midnight in the rink's zone: 12 * 60. In UTC it would be 1020.
    EXPECT_EQ(controller.currentTime, 720);
    EXPECT_EQ(controller.todayScheduleView->currentTime(), 720);
    EXPECT_EQ(controller.todayScheduleItems.size(), 2u);
    // The day runs from 5:00 to midnight although the sessions cover less of it.
    EXPECT_EQ((DayRange{controller.startOfDay, controller.endOfDay}), (DayRange{300, 1440}));
    ASSERT_NE(controller.currentItem, nullptr);
    EXPECT_EQ(controller.currentItem->time, 690);

    tick(controller, wednesday, 13, 0);
    // A session's end minute is no longer part of it: at 780 the one from 690 to 780 is over.
    EXPECT_EQ(controller.currentItem, nullptr);
    EXPECT_EQ(controller.timeField->stringValue(), "1:00 pm");
    EXPECT_EQ(controller.todayScheduleView->currentTime(), 780);
}

TEST_F(TodayWindowTest, AfterMidnightTheLateEveningBelongsToTheDayBeforeUntilItsSessionsEnd) {
    // Opened at 0:45 on Saturday: Friday's sessions end at 1:00 (minute 1500).
    setClock(saturday, 0, 45);
    TodayWindowController& controller = openOn(mainRinkID);
    EXPECT_EQ(controller.currentDate, friday);
    // Times after midnight count on from the day before: 1440 + 45 = 1485.
    EXPECT_EQ(controller.currentTime, 1485);
    EXPECT_EQ(controller.endOfDay, 1500);
    ASSERT_NE(controller.currentItem, nullptr);
    // Friday's last session starts at midnight, minute 1440, and is stored under Friday.
    EXPECT_EQ(controller.currentItem->time, 1440);
    // The clock's fields keep the calendar's day and time.
    EXPECT_EQ(controller.timeField->stringValue(), "12:45 am");
    EXPECT_EQ(controller.dateField->stringValue(), "Saturday, March 9, 2024");
    EXPECT_EQ(controller.todayScheduleView->currentDate(), friday);

    // 1:00 is minute 1500, equal to the end of Friday's day, and still belongs to Friday.
    tick(controller, saturday, 1, 0);
    EXPECT_EQ(controller.currentDate, friday);
    EXPECT_EQ(controller.currentTime, 1500);
    // One minute beyond the end, 1501 becomes minute 61 of Saturday. Saturday's sessions have to
    // be fetched first, so the window waits for data.
    tick(controller, saturday, 1, 1);
    EXPECT_EQ(controller.currentDate, saturday);
    EXPECT_EQ(controller.currentTime, 61);
    EXPECT_TRUE(controller.isAwaitingData());
    waitForDay(controller);
    EXPECT_EQ(controller.currentDate, saturday);
    // Without sessions past midnight the day ends at 1440 again.
    EXPECT_EQ(controller.endOfDay, 1440);
}

TEST_F(TodayWindowTest, TheInfoLineNamesTheRinkAndTheVenueAndARinkInfoChangeRebuildsItWhole) {
    TodayWindowController& controller = openOn(studioRinkID);
    ASSERT_TRUE(controller.infoView->text());
    EXPECT_EQ(controller.infoView->text()->string(), "Harborview Ice Arena\nStudio Rink Schedule");
    // One run for each line: the rink's name at 24 points and the venue's at 20.
    const auto& runs = controller.infoView->text()->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].attributes.font.pointSize(), 24);
    EXPECT_EQ(runs[1].attributes.font.pointSize(), 20);

    // The text must come out the same after the change. If the lines were added to the old text,
    // they would appear twice.
    platform::NotificationCenter::defaultCenter().post(NotificationName::rinkInfoChanged, model.get(),
                                                       {{"rinkID", std::int64_t(rinkID)}});
    EXPECT_EQ(controller.infoView->text()->string(), "Harborview Ice Arena\nStudio Rink Schedule");
}

TEST_F(TodayWindowTest, ARemovedRinkLeavesTheWindowOpenWithNothing) {
    TodayWindowController& controller = openOn(mainRinkID);
    // A reference of the test's own keeps the rink alive once the window lets go of it, as its
    // address is the notification's sender.
    const auto rink = controller.chosenRink();
    platform::NotificationCenter::defaultCenter().post(NotificationName::rinkDataRemoved, rink.get());
    support::drainMainThread();
    // Losing the rink clears what the window shows but does not close it.
    EXPECT_TRUE(controller.window()->isVisible());
    EXPECT_EQ(controller.chosenRink(), nullptr);
    EXPECT_EQ(controller.chosenVenue(), nullptr);
    EXPECT_TRUE(controller.todayScheduleItems.empty());
    EXPECT_TRUE(controller.infoView->text()->empty());
    EXPECT_EQ(controller.todayScheduleView->chosenRink(), nullptr);
}

TEST_F(TodayWindowTest, ClosingInKioskModeKeepsTheStoredFrameOfTheClass) {
    AppController app(appSupport.path(), {});
    // Another window stays open, so that closing the today window brings no main window.
    platform::Window other;
    other.makeKeyAndOrderFront();
    // Differs from the frame set below, which makes it visible whether closing has overwritten it.
    const std::string storedFrame = "300 200 420 760";
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk);
        // Set before the controller is made, so that the whole life of the window falls under one
        // mode.
        kioskMode = kiosk;
        app.setWindowSettings(
            {{"TodayWindowController", Value::fromDictionary({{"frame", Value::fromString(storedFrame)}})}});
        auto controller = std::make_shared<TodayWindowController>();
        app.addWindowController(controller, std::nullopt, !kiosk);
        controller->showWindow();
        // The window's own close button shows only in kiosk mode.
        EXPECT_EQ(controller->closeWindowButton->isHidden(), !kiosk);
        controller->window()->setFrame({40, 50, 420, 760});
        controller->chimeOption = false;
        controller->window()->performClose();

        const Settings& stored = *app.windowSettings().find("TodayWindowController")->second.asDictionary();
        // A kiosk window fills a screen, so its frame is not worth keeping: the stored one
        // survives. A normal window leaves the frame it had when it closed.
        EXPECT_EQ(*stored.find("frame")->second.asString(), kiosk ? storedFrame : "40 50 420 760");
        // The other settings are stored in both modes; only the frame is treated differently.
        EXPECT_EQ(boolSetting(stored, "chimeOption"), false);
    }
    // The flag is global and would carry over into the tests that follow.
    kioskMode = false;
    support::drainMainThread();
}

TEST_F(TodayWindowTest, InKioskModeTheWindowTakesAScreenAndHidesTheIdlePointerWhileItIsMain) {
    AppController app(appSupport.path(), {});
    // Has to come before the window is opened, since the mode decides which kind of window is
    // made.
    kioskMode = true;
    TodayWindowController& controller = openOn(mainRinkID);
    const auto* kiosk = dynamic_cast<KioskWindow*>(controller.window());
    ASSERT_NE(kiosk, nullptr);
    ASSERT_TRUE(kiosk->kioskScreen());
    // The window covers the whole frame of the screen it has taken.
    EXPECT_EQ(kiosk->frame(), kiosk->kioskScreen()->frame);
    EXPECT_FALSE(controller.closeWindowButton->isHidden());
    EXPECT_TRUE(controller.window()->isMainWindow());
    EXPECT_TRUE(app.cursorHider().enableCursorHiding());

    platform::Window other;
    other.makeKeyAndOrderFront();
    // Hiding the pointer depends on being the main window, so it stops as soon as another window
    // takes over and returns with the kiosk window.
    EXPECT_FALSE(app.cursorHider().enableCursorHiding());
    controller.window()->makeKeyAndOrderFront();
    EXPECT_TRUE(app.cursorHider().enableCursorHiding());

    // Its own close button goes through the window's veto, and then closes it.
    controller.showOptionsPopover();
    // The open popover makes the window refuse to close. Once the popovers are closed, the same
    // click succeeds.
    controller.closeWindowButton->performClick();
    EXPECT_TRUE(controller.window()->isVisible());
    controller.closePopovers();
    controller.closeWindowButton->performClick();
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_FALSE(app.cursorHider().enableCursorHiding());
    // Closing gives the screen back, so another kiosk window can take it.
    EXPECT_TRUE(KioskWindow::screensInUse().empty());
    kioskMode = false;
}

TEST_F(TodayWindowTest, ARinkZoneThatIsEmptyOrUnknownGivesTheMachinesZone) {
    TodayWindowController& controller = openOn(mainRinkID);
    const auto info = controller.chosenRink()->rinkInfo();
    // 12:00 in New York; the machine runs in UTC.
    for (const auto& [zone, clock] : {std::pair{"", "5:00 pm"},
                                      {"Nowhere/Place", "5:00 pm"},
                                      {"America/Los_Angeles", "9:00 am"},
                                      {"America/New_York", "12:00 pm"}}) {
        RinkInfoFields fields;
        {
            // The rink's info is read under the model's lock. The braces end the lock before the
            // changed copy is written back.
            std::lock_guard lock(model->rinkListLock());
            // Copies all fields, so the update changes nothing but the zone.
            fields = *info;
        }
        fields.timeZone = zone;
        info->update(fields);
        // Called directly to apply the new zone to the clock's field. At 17:00 UTC that gives 9:00
        // am in Los Angeles, eight hours behind, and 12:00 pm in New York, five behind.
        controller.setTimeZone();
        EXPECT_EQ(controller.timeField->stringValue(), clock) << zone;
    }
}
