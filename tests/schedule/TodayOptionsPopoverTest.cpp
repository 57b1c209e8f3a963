/*
 * Drives the options popover with clicks and key presses on its Qt widgets and checks that the
 * choices reach the today window behind it. It also checks the other direction, in which the
 * popover takes its state from the window and follows changes to the rink list. The fixture sets
 * up the window on a known rink and venue before a test opens the popover from the gear button.
 * Loading goes on in the event loop, so tests wait or drain the main thread before reading its
 * results. Popover, window and data model are taken down in that order.
 */
#include "schedule/TodayOptionsPopoverViewController.h"

#include "platform/core/Calendar.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Timer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/InfoView.h"
#include "schedule/TodayScheduleView.h"
#include "schedule/TodayWindowController.h"
#include "shell/SharedStyles.h"
#include "support/EventLoop.h"
#include "support/RinksFileFixture.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkDataFixture.h"

#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

using namespace fixture;
using platform::Rect;

namespace {

// The fixture's rink lists its venues as Party Room (display order 3), Main Rink (1) and Studio
// Rink (1); the rink list adds a second rink that publishes nothing.
constexpr std::int64_t partyRoomID = 5;
constexpr std::int64_t mainRinkID = 7;
constexpr std::int64_t studioRinkID = 9;
constexpr std::int64_t emptyRinkID = 102;

// A today window on the fixture's rink, and the options popover opened from its gear button.
class TodayOptionsPopoverTest : public RinkDataTest {
protected:
    void SetUp() override {
        model = DataModel::create();
        RinkDataTest::SetUp();
        setUpAppearance();
        platform::Appearance::setCurrent(platform::Appearance::Name::light);
        // Wednesday 6 March 2024 at noon at the rink, during its second session.
        ::currentDate().store(
            platform::Calendar::date({2024, 3, 6, 12, 0}, platform::TimeZone("America/Toronto")));
        model->readRinksData(
            support::rinksFile({{rinkID, "Harborview Ice Arena"}, {emptyRinkID, "Cedar Pond"}}));
        registerTodayWindowLayout();
        today = std::make_shared<TodayWindowController>();
        platform::Window& window = *today->window();
        schedule = today->todayScheduleView;
        gear = today->gearButton;
        window.makeKeyAndOrderFront();
        // The rink has to be chosen before its main file can be read through the window. Each of
        // the two steps is settled on its own, so the venues are there when one is selected below.
        today->setChosenRink(model->rinkData(rinkID));
        settle(*today->chosenRink());
        today->chosenRink()->readMainFile();
        settle(*today->chosenRink());
        // Chosen by hand so that the tests start from a known venue and not from whichever one the
        // window picks.
        today->selectVenue(venue(mainRinkID));
        today->defaultSettings();
        // Set after the default settings so that they cannot replace it. Tests rely on starting
        // with the height fitted and the scale slider disabled.
        schedule->storeFitHeight(true);
        waitForLoads();
    }
    void TearDown() override {
        // The popover goes first because it was opened on the window and its button. The raw
        // pointers schedule and gear must not be used once the controller is reset.
        close();
        today->window()->close();
        today.reset();
        ::currentDate().store(0);
        // The data model keeps the rink stores it made.
        model.reset();
        RinkDataTest::TearDown();
    }

    // Until the window and its schedule view have loaded what they were asked to.
    void waitForLoads() {
        // The window and its schedule view load separately, so both have to be done. The rink is
        // settled again on each pass because a choice can start new work while the loop runs.
        ASSERT_TRUE(support::runLoopUntil([&] {
            settle(*today->chosenRink());
            return !today->isAwaitingData() && !schedule->isAwaitingData();
        }));
    }
    // Looks the venue up in the model's current list on each call and answers null when the rink
    // does not list it.
    std::shared_ptr<Venue> venue(std::int64_t venueID) const {
        for (const auto& candidate : model->rinkData(rinkID)->venues())
            if (candidate->venueID == venueID) return candidate;
        return nullptr;
    }
    void open() {
        // The callback empties options, and a test may close the popover and open it again, which
        // fills it anew.
        options = showTodayOptionsPopover(*today, *gear, [this] { options.reset(); });
        ASSERT_TRUE(options->popover->isShown());
    }
    void close() {
        // Teardown comes here whether or not a test opened the popover, so an empty options is a
        // normal case.
        if (options) options->popover->close();
    }
    // Chooses the item from the pop-up's menu as the user does.
    static void choose(platform::PopUpButton& popup, int index) {
        // Setting a combo box's index in code does not emit QComboBox::activated, which a user's
        // choice does. So the list is opened with a click, the row made current and Return
        // pressed. A failed assertion leaves only this function, and the calling test goes on.
        auto* box = popup.widget()->findChild<QComboBox*>();
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* menu = box->view();
        ASSERT_TRUE(menu->isVisible());
        menu->setCurrentIndex(menu->model()->index(index, 0));
        QTest::keyClick(menu, Qt::Key_Return);
    }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<TodayWindowController> today;
    // The window's own.
    TodayScheduleView* schedule = nullptr;
    platform::Button* gear = nullptr;
    // Empty while no popover is open.
    std::shared_ptr<TodayOptionsPopoverViewController> options;
};

} // namespace

TEST_F(TodayOptionsPopoverTest, ItOpensWithTheWindowsChoices) {
    // Changed before opening, so the popover has to read them from the window.
    today->colorMode = ColorMode::dark;
    today->chimeOption = false;
    open();
    const platform::PopUpButton& rinks = *options->rinkPopupButton;
    ASSERT_EQ(rinks.numberOfItems(), 2);
    EXPECT_EQ(rinks.itemTitleAtIndex(0), "Harborview Ice Arena");
    EXPECT_EQ(rinks.selectedTag(), rinkID);
    const platform::PopUpButton& venues = *options->venuePopupButton;
    EXPECT_EQ(venues.numberOfItems(), 3);
    EXPECT_EQ(venues.selectedTag(), mainRinkID);
    EXPECT_TRUE(options->fitHeightCheckbox->state());
    // With the height fitted the scale has no say, so its slider cannot be moved.
    EXPECT_FALSE(options->scaleHeightSlider->isEnabled());
    EXPECT_FALSE(options->chimeCheckbox->state());
    EXPECT_TRUE(options->darkButton->state());
    EXPECT_FALSE(options->lightButton->state());
    EXPECT_FALSE(options->systemPrefButton->state());
}

TEST_F(TodayOptionsPopoverTest, ChoosingARinkShowsTheVenueTheWindowTook) {
    open();
    choose(*options->rinkPopupButton, 1);
    EXPECT_EQ(today->chosenRink()->rinkID, emptyRinkID);
    // A rink without venues leaves the menu empty with nothing selected, and both the popover and
    // the window answer null instead of keeping the former rink's venue.
    EXPECT_EQ(options->venuePopupButton->numberOfItems(), 0);
    EXPECT_EQ(options->venuePopupButton->indexOfSelectedItem(), -1);
    EXPECT_EQ(options->chosenVenue(), nullptr);
    EXPECT_EQ(today->chosenVenue(), nullptr);

    // Back on the fixture's rink, whose first listed venue is not the one of least display order.
    choose(*options->rinkPopupButton, 0);
    ASSERT_EQ(today->chosenRink()->rinkID, rinkID);
    settle(*today->chosenRink());
    // The menu keeps the rink's own order, so Party Room comes first despite its display order of
    // 3.
    EXPECT_EQ(options->venuePopupButton->itemTagAtIndex(0), partyRoomID);
    ASSERT_NE(today->chosenVenue(), nullptr);
    // Which venue the window takes is left open here. What counts is that the menu shows that one
    // and does not simply fall back to its first item.
    EXPECT_EQ(options->venuePopupButton->selectedTag(), today->chosenVenue()->venueID);
    EXPECT_EQ(options->chosenVenue(), today->chosenVenue());
}

TEST_F(TodayOptionsPopoverTest, EachVenueChoiceReloadsTheWindowWhileThePopoverIsOpen) {
    ASSERT_TRUE(
        support::runLoopUntil([&] { return !today->isAwaitingData() && !schedule->isAwaitingData(); }));
    ASSERT_EQ(today->todayScheduleItems.size(), 2u);
    open();
    // The window starts on Main Rink, so going to Studio Rink empties the lists and coming back
    // must fill them again. Counts of 0 and then 2 cannot both come from a stale list.
    for (const auto& [venueID, sessions] : {std::pair{studioRinkID, 0u}, {mainRinkID, 2u}}) {
        choose(*options->venuePopupButton, options->venuePopupButton->indexOfItemWithTag(int(venueID)));
        waitForLoads();
        EXPECT_TRUE(options->popover->isShown());
        // The window and its schedule view hold separate lists, and a reload has to reach both.
        EXPECT_EQ(today->todayScheduleItems.size(), sessions);
        EXPECT_EQ(schedule->scheduleItems().size(), sessions);
    }
}

TEST_F(TodayOptionsPopoverTest, ChoosingAVenueGoesToTheWindow) {
    open();
    const int party = options->venuePopupButton->indexOfItemWithTag(int(partyRoomID));
    // Party Room is neither the venue chosen in SetUp nor one that shares its display order, so
    // the window can only have it from this choice.
    choose(*options->venuePopupButton, party);
    EXPECT_EQ(today->chosenVenue(), venue(partyRoomID));
    EXPECT_EQ(options->chosenVenue(), venue(partyRoomID));
    EXPECT_TRUE(options->popover->isShown());
}

TEST_F(TodayOptionsPopoverTest, HoldingTheLargerTextButtonRepeatsUpTo36) {
    schedule->setFontSizeFit(34);
    open();
    auto* larger = options->scheduleIncreaseButton->widget()->findChild<QAbstractButton*>();
    QTest::mousePress(larger, Qt::LeftButton);
    // The press itself makes the first step of half a point, before the timer has fired.
    EXPECT_EQ(schedule->fontSizeFit(), 34.5);
    platform::Timer* repeat = options->scheduleIncreaseButton->periodicTimer();
    ASSERT_NE(repeat, nullptr);
    // The first repeat is due half a second after the press and later ones every 0.2 seconds. The
    // test fires the timer by hand, so it need not wait for them.
    EXPECT_DOUBLE_EQ(repeat->fireDate(), publicationTime + 0.5);
    EXPECT_DOUBLE_EQ(repeat->interval(), 0.2);
    // From 34.5 three repeats reach 36, and the fourth leaves the size there.
    for (const double size : {35.0, 35.5, 36.0, 36.0}) {
        repeat->fire();
        EXPECT_EQ(schedule->fontSizeFit(), size);
    }
    QTest::mouseRelease(larger, Qt::LeftButton);
    // Letting go ends the repeating and adds no step of its own, so the size is still 36.
    EXPECT_EQ(options->scheduleIncreaseButton->periodicTimer(), nullptr);
    EXPECT_EQ(schedule->fontSizeFit(), 36);

    QTest::mouseClick(options->scheduleDecreaseButton->widget()->findChild<QAbstractButton*>(),
                      Qt::LeftButton);
    EXPECT_EQ(schedule->fontSizeFit(), 35.5);
    // The window keeps one text size for the fitted layout and one for scrolling. The buttons
    // changed the fitted one, as the height is fitted here.
    EXPECT_EQ(schedule->fontSizeScroll(), 14);
}

TEST_F(TodayOptionsPopoverTest, FitHeightOffEnablesTheScaleWhichSetsTheWindowsPointsPerMinute) {
    open();
    ASSERT_FALSE(options->scaleHeightSlider->isEnabled());
    QTest::mouseClick(options->fitHeightCheckbox->widget()->findChild<QAbstractButton*>(), Qt::LeftButton);
    EXPECT_FALSE(schedule->fitHeight());
    EXPECT_TRUE(options->scaleHeightSlider->isEnabled());

    // The slider at its largest: four points a minute in the window's schedule.
    auto* slider = options->scaleHeightSlider->widget()->findChild<QAbstractSlider*>();
    slider->setFocus();
    // The End key takes a Qt slider to its maximum and sends the change as a user's move would.
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(schedule->heightScaleFactor, 4);
    EXPECT_DOUBLE_EQ(schedule->layout().axis.pointsPerMinute, 4);
    const DayRange range = schedule->layout().axis.range;
    // The view must hold the whole range at the new scale: 720 minutes, for example, need at least
    // 2880 points. Margins or a taller visible area may add to that.
    EXPECT_GE(schedule->frame().height, (range.endOfDay - range.startOfDay) * 4);

    QTest::mouseClick(options->fitHeightCheckbox->widget()->findChild<QAbstractButton*>(), Qt::LeftButton);
    EXPECT_TRUE(schedule->fitHeight());
    EXPECT_FALSE(options->scaleHeightSlider->isEnabled());
}

TEST_F(TodayOptionsPopoverTest, TheChimeAndTheColourModeGoToTheWindow) {
    // Neither of the two buttons clicked below stands for this mode, so the first click is a real
    // change.
    today->colorMode = ColorMode::useSystemPref;
    open();
    ASSERT_TRUE(options->chimeCheckbox->state());
    QTest::mouseClick(options->chimeCheckbox->widget()->findChild<QAbstractButton*>(), Qt::LeftButton);
    EXPECT_FALSE(today->chimeOption);

    struct Case {
        platform::Button* button;
        ColorMode mode;
        platform::Appearance::Name look;
    };
    // Dark comes first and light after it, so a colour left over from the previous look would fail
    // the second case.
    for (const Case& c : {Case{options->darkButton, ColorMode::dark, platform::Appearance::Name::dark},
                          {options->lightButton, ColorMode::light, platform::Appearance::Name::light}}) {
        QTest::mouseClick(c.button->widget()->findChild<QAbstractButton*>(), Qt::LeftButton);
        EXPECT_EQ(today->colorMode, c.mode);
        EXPECT_EQ(today->window()->effectiveAppearance(), c.look);
        // The window's background left of the info line's text, behind the popover.
        const platform::Rect info = today->infoView->frame();
        const QImage image = today->window()->widget()->grab().toImage();
        // Half the inset from the left edge lies clear of the text, so the pixel shows the bare
        // background. Its red channel alone tells the two looks apart.
        const int red =
            image.pixelColor(int(info.x + InfoView::inset / 2), int(info.y + info.height / 2)).red();
        EXPECT_EQ(red, c.look == platform::Appearance::Name::dark ? 26 : 255);
        EXPECT_TRUE(c.button->state());
        EXPECT_TRUE(options->popover->isShown());
    }
}

TEST_F(TodayOptionsPopoverTest, ARinkListChangeRebuildsBothPopups) {
    open();
    // The new rink comes first and moves the chosen one from index 0 to 1. The selection therefore
    // has to be found again by its tag, as keeping the index would show Alder Gardens.
    model->readRinksData(support::rinksFile(
        {{3, "Alder Gardens"}, {rinkID, "Harborview Ice Arena"}, {emptyRinkID, "Cedar Pond"}}));
    // The popover's answer to the new list runs on the main thread, so it is let through before
    // the menus are read.
    support::drainMainThread();
    EXPECT_EQ(options->rinkPopupButton->numberOfItems(), 3);
    EXPECT_EQ(options->rinkPopupButton->selectedTag(), rinkID);
    EXPECT_EQ(options->venuePopupButton->numberOfItems(), 3);
    EXPECT_EQ(options->venuePopupButton->selectedTag(), mainRinkID);

    // The chosen rink gone from the list, and its store with it: the first is shown, and nothing
    // is chosen by the rebuild.
    model->readRinksData(support::rinksFile({{3, "Alder Gardens"}, {emptyRinkID, "Cedar Pond"}}));
    support::drainMainThread();
    EXPECT_EQ(options->rinkPopupButton->indexOfSelectedItem(), 0);
    // The menu shows its first item, yet neither side has a chosen rink: what is displayed must
    // not be taken for a choice.
    EXPECT_EQ(options->chosenRink(), nullptr);
    EXPECT_EQ(today->chosenRink(), nullptr);
}

TEST_F(TodayOptionsPopoverTest, OnlyTheChosenRinksVenuesChangeRebuildsTheVenuePopup) {
    open();
    // Removing an item by hand leaves a trace of whether the menu was rebuilt. It stays at two
    // items after the other rink's notice, and only a rebuild brings it back to three.
    options->venuePopupButton->removeItemAtIndex(0);
    const auto other = model->rinkData(emptyRinkID);
    platform::NotificationCenter::defaultCenter().post(NotificationName::venuesChanged, other.get());
    EXPECT_EQ(options->venuePopupButton->numberOfItems(), 2);
    platform::NotificationCenter::defaultCenter().post(NotificationName::venuesChanged,
                                                       today->chosenRink().get());
    EXPECT_EQ(options->venuePopupButton->numberOfItems(), 3);
    EXPECT_EQ(options->venuePopupButton->selectedTag(), mainRinkID);
}

TEST_F(TodayOptionsPopoverTest, TheViewWidensForLongNamesButNeverNarrows) {
    open();
    const double width = options->view()->frame().width;
    // Closed and opened again after the list changes, so the second view is laid out with the long
    // name from the start.
    close();
    model->readRinksData(
        support::rinksFile({{rinkID, "The Harborview Municipal Ice Arena and Skating Centre"}}));
    support::drainMainThread();
    open();
    const double needed = options->rinkPopupButton->frame().maxX() + 16;
    // Confirms that the long name really needs more than the first width; otherwise the next check
    // would not show any widening.
    EXPECT_GT(needed, width);
    // The new width is exactly the menu's right edge plus a margin of 16.
    EXPECT_EQ(options->view()->frame().width, needed);
}
