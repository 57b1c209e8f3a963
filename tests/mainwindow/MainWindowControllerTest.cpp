/*
 * Opens main windows from saved settings, or from none, and checks what they restore, observe, lay
 * out and let go. Expected settings are written as differences from a new window's, so a case
 * names just what it changes. Layout tests resize a view or set a position directly and compare
 * frames, largely by distances from neighbouring views. The test of what closing hands back keeps
 * its own references to rink, photo and pages, because the panes are gone by the time it checks
 * them.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/RinkListView.h"
#include "media/PhotoView.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SplitView.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/ScheduleHeaderView.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/AppController.h"
#include "shell/NotificationHelpers.h"
#include "shell/PagingView.h"
#include "shell/RefreshStatusViewController.h"
#include "shell/SwipeGestureController.h"
#include "shell/WindowPane.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Photo.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using fixture::Settings;
using platform::Value;

namespace {

// The settings of a window that restored nothing, the baseline for the comparisons below. Text
// sizes are absent, because a size appears in the settings once one has been chosen.
Settings newWindowSettings() {
    return {
        {"rinkID", Value::fromInt64(0)},
        {"currentPaneKind", Value::fromInt64(0)},
        {"scheduleViewOption", Value::fromInt64(0)},
        {"fitVertically", Value::fromBool(true)},
        {"galleryViewPhotoHeight", Value::fromDouble(200)},
        {"albumViewPhotoHeight", Value::fromDouble(200)},
        {"previewHeight", Value::fromDouble(200)},
        {"showRinks", Value::fromBool(true)},
        {"showCalendar", Value::fromBool(true)},
    };
}

// Lays the changes over the base, replacing keys that exist and adding those that don't, such as
// the text sizes. The base arrives by value, so the caller's settings stay as they were.
Settings with(Settings settings, const Settings& changes) {
    for (const auto& [key, value] : changes)
        settings[key] = value;
    return settings;
}

// Compares false with any bound, so std::clamp would hand it back unchanged; restoring needs a
// separate rule for it.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

class MainWindowControllerTest : public fixture::MainWindowTest {};

} // namespace

TEST_F(MainWindowControllerTest, ANewWindowHasNineSettings) {
    MainWindowController& controller = open();
    EXPECT_EQ(controller.windowSettings(), newWindowSettings());
    EXPECT_EQ(controller.className(), "MainWindowController");
    EXPECT_EQ(controller.displayDate, 0u);
}

TEST_F(MainWindowControllerTest, SavedSettingsAreRestoredByTheirRules) {
    // The expected part holds differences from a new window; an empty one means that the saved
    // values left no trace.
    struct Case {
        const char* what;
        Settings saved;
        Settings expected;
    };
    // Out-of-range numbers are treated in two ways. A pane or schedule option that doesn't exist
    // leaves the new window's value, while sizes and heights go to the nearest bound: a text size
    // of 100 becomes 24 and -3 becomes 6, a gallery height of 5000 becomes 400 and an album height
    // of 10 becomes 50. Types count too, with one leniency: a text size saved as the integer 15 is
    // read as 15.0, but an integer 0 for fitVertically is passed over and the setting stays true.
    const Case cases[] = {
        {"a pane outside 0 to 4 gives info", {{"currentPaneKind", Value::fromInt64(7)}}, {}},
        {"a negative pane gives info", {{"currentPaneKind", Value::fromInt64(-1)}}, {}},
        {"the photos pane",
         {{"currentPaneKind", Value::fromInt64(3)}},
         {{"currentPaneKind", Value::fromInt64(3)}}},
        {"the daily schedule",
         {{"scheduleViewOption", Value::fromInt64(1)}},
         {{"scheduleViewOption", Value::fromInt64(1)}}},
        {"an unknown schedule option is ignored", {{"scheduleViewOption", Value::fromInt64(5)}}, {}},
        {"the older weekly sizes",
         {{"fontSizeFit", Value::fromDouble(11.5)}, {"fontSizeScroll", Value::fromInt64(15)}},
         {{"weeklyFontSizeFit", Value::fromDouble(11.5)}, {"weeklyFontSizeScroll", Value::fromDouble(15)}}},
        {"the newer weekly size wins",
         {{"fontSizeFit", Value::fromDouble(11.5)}, {"weeklyFontSizeFit", Value::fromDouble(13)}},
         {{"weeklyFontSizeFit", Value::fromDouble(13)}}},
        {"the oldest size is not read", {{"fontSize", Value::fromDouble(12)}}, {}},
        {"daily sizes",
         {{"dailyFontSizeMultiScroll", Value::fromDouble(10)}},
         {{"dailyFontSizeMultiScroll", Value::fromDouble(10)}}},
        {"sizes are held to the text size range",
         {{"dailyFontSizeSingleFit", Value::fromDouble(100)},
          {"dailyFontSizeMultiFit", Value::fromDouble(-3)}},
         {{"dailyFontSizeSingleFit", Value::fromDouble(24)},
          {"dailyFontSizeMultiFit", Value::fromDouble(6)}}},
        {"a size that is not a number stays unchosen",
         {{"weeklyFontSizeScroll", Value::fromDouble(notANumber)}},
         {}},
        {"heights are held to their sliders' ranges",
         {{"galleryViewPhotoHeight", Value::fromDouble(5000)},
          {"albumViewPhotoHeight", Value::fromDouble(10)},
          {"previewHeight", Value::fromDouble(-1)}},
         {{"galleryViewPhotoHeight", Value::fromDouble(400)},
          {"albumViewPhotoHeight", Value::fromDouble(50)},
          {"previewHeight", Value::fromDouble(100)}}},
        {"a height that is not a number is the default",
         {{"galleryViewPhotoHeight", Value::fromDouble(notANumber)},
          {"previewHeight", Value::fromDouble(300)}},
         {{"previewHeight", Value::fromDouble(300)}}},
        {"a listed rink with its sidebar hidden",
         {{"rinkID", Value::fromInt64(12)}, {"showRinks", Value::fromBool(false)}},
         {{"rinkID", Value::fromInt64(12)}, {"showRinks", Value::fromBool(false)}}},
        {"a rink no longer listed shows the rink list",
         {{"rinkID", Value::fromInt64(99)}, {"showRinks", Value::fromBool(false)}},
         {}},
        {"without a rink the rink list shows", {{"showRinks", Value::fromBool(false)}}, {}},
        {"values of another type are passed over",
         {{"fitVertically", Value::fromInt64(0)},
          {"previewHeight", Value::fromString("tall")},
          {"showCalendar", Value::fromBool(false)}},
         {{"showCalendar", Value::fromBool(false)}}},
        {"the registry's keys are passed over",
         {{"frame", Value::fromString("1 2 3 4")},
          {"className", Value::fromString("MainWindowController")},
          {"galleryViewPhotoHeight", Value::fromDouble(150)}},
         {{"galleryViewPhotoHeight", Value::fromDouble(150)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowController& controller = open(c.saved);
        // Comparing the whole map also catches a key that should not be written, such as the
        // registry's frame or the oldest font size.
        EXPECT_EQ(controller.windowSettings(), with(newWindowSettings(), c.expected));
    }
}

TEST_F(MainWindowControllerTest, ARestoredRinkIsTheWindowsAndTheRinkListsSelection) {
    MainWindowController& controller = open(Settings{{"rinkID", Value::fromInt64(30)}});
    // The window holds the rink info weakly, so it has to be locked before it can be compared.
    EXPECT_EQ(controller.currentRinkInfo.lock(), model->rinkInfo(30));
    EXPECT_EQ(controller.currentRinkData(), model->rinkData(30));
    EXPECT_EQ(controller.rinkListView->selectedRink(), model->rinkInfo(30));
    // Until its main file is read the rink's weeks are this week.
    EXPECT_EQ(controller.displayDate, currentDay().load());
}

TEST_F(MainWindowControllerTest, AHiddenRinkSidebarGivesItsPlaceToThePane) {
    const platform::Rect shown = open().currentPane->frame();
    MainWindowController& hidden =
        open(Settings{{"rinkID", Value::fromInt64(12)}, {"showRinks", Value::fromBool(false)}});
    EXPECT_FALSE(hidden.rinksVisible);
    EXPECT_TRUE(hidden.rinkListScroller->isHidden());
    EXPECT_FALSE(hidden.rinkListView->isEnabled());
    // The left edge moves out by the sidebar's delta and the width grows by the same amount, so
    // the right edge stays: (x - d) + (w + d) = x + w.
    EXPECT_EQ(hidden.currentPane->frame(),
              (platform::Rect{shown.x - hidden.rinksSidebarDelta, shown.y,
                              shown.width + hidden.rinksSidebarDelta, shown.height}));
    EXPECT_EQ(hidden.showRinksDeltaWidth, 0);
}

TEST_F(MainWindowControllerTest, TheWindowObservesItsTwentyFiveNotificationsInOrder) {
    MainWindowController& controller = open();
    const void* window = controller.window();
    // Each pair is a name and the object it is registered for, null where there is none. Comparing
    // vectors makes the order and the absence of duplicates part of the test, so a new observer
    // has to be entered here at its place.
    const std::vector<std::pair<std::string, const void*>> expected{
        {platform::Window::didBecomeMainNotification, window},
        {platform::Window::didResignMainNotification, window},
        {"load data", &controller},
        {"rink list changed", nullptr},
        {"rink info changed", nullptr},
        {"rink logo changed", nullptr},
        {"venues changed", nullptr},
        {"notices changed", nullptr},
        {"cover photo changed", nullptr},
        {"photo collection changed", nullptr},
        {"photo changed", nullptr},
        {"photo image changed", nullptr},
        {"docCollection changed", nullptr},
        {"doc changed", nullptr},
        {"current time of day changed", nullptr},
        {"current date changed", nullptr},
        {"date range changed", nullptr},
        {"selection changed", nullptr},
        {"schedules changed", nullptr},
        {"weekly schedule changed", nullptr},
        {"CalendarView selection changed", nullptr},
        {platform::PdfView::pageChangedNotification, nullptr},
        {"refresh status changed", nullptr},
        {platform::View::frameDidChangeNotification, controller.scheduleSidebarView},
        {"check observers", nullptr},
    };
    std::vector<std::pair<std::string, const void*>> registered;
    for (const auto& registration : platform::NotificationCenter::defaultCenter().registrations())
        if (registration.observer == &controller)
            registered.emplace_back(registration.name, registration.object);
    EXPECT_EQ(registered, expected);

    // The log is global, so it is emptied first; exactly one line afterwards shows that the
    // controller answers once, not once for each registration.
    observersLog().clear();
    platform::NotificationCenter::defaultCenter().post(NotificationName::checkObservers);
    EXPECT_EQ(std::count_if(observersLog().begin(), observersLog().end(),
                            [](const Message& line) { return line.text == "   MainWindowController"; }),
              1);
}

TEST_F(MainWindowControllerTest, ThePagersGetPagesOfTheWindowsKinds) {
    MainWindowController& controller = open();
    for (PagedView* page : controller.schedulePagingView->pagedViews())
        EXPECT_NE(dynamic_cast<WeeklyScheduleView*>(page), nullptr);
    for (PagedView* page : controller.photoPagingView->pagedViews()) {
        auto* photoPage = dynamic_cast<PhotoView*>(page);
        ASSERT_NE(photoPage, nullptr);
        EXPECT_EQ(photoPage->windowController(), &controller);
    }
    // Changing the option has to replace the pages already in the pager, not just those made
    // later.
    controller.setScheduleViewOption(ScheduleViewOption::daily);
    for (PagedView* page : controller.schedulePagingView->pagedViews())
        EXPECT_NE(dynamic_cast<DailyScheduleView*>(page), nullptr);
    // This pager is not one of the window's own, so there is no kind of page to give it. The death
    // test makes the call in a child process, so the fatal error doesn't end the test run.
    PagingView stranger;
    EXPECT_DEATH(controller.newPagedViewForPagingView(stranger), "Fatal error");
}

TEST_F(MainWindowControllerTest, ClosingIsRefusedWhileAPopoverIsOpen) {
    MainWindowController& controller = open();
    controller.showWindow();
    controller.showRefreshMainStatus();
    ASSERT_NE(controller.openPopover, nullptr);
    // The request is refused while openPopover is set; closing the popover clears it, and the same
    // request then succeeds.
    controller.window()->performClose();
    EXPECT_TRUE(controller.window()->isVisible());
    controller.openPopover->popover->close();
    EXPECT_EQ(controller.openPopover, nullptr);
    controller.window()->performClose();
    EXPECT_FALSE(controller.window()->isVisible());
}

TEST_F(MainWindowControllerTest, ClosingGivesTheVenueChoicesToTheRinkAndBackTheViewCounts) {
    MainWindowController& controller =
        open(Settings{{"rinkID", Value::fromInt64(12)}, {"galleryViewPhotoHeight", Value::fromDouble(150)}});
    const auto rink = model->rinkData(12);
    // Both IDs are set to values other than zero, and to different ones, so that the hand-over of
    // 3 and the reset of the weekly venue to 0 can be told apart.
    rink->setWeeklyVenueID(5);
    controller.chimeVenueID = 3;
    auto photo =
        std::make_shared<Photo>(7, "Cover", "", std::vector<ImageVersion>{}, std::weak_ptr<RinkStore>(rink));
    // The cover is set directly below, so the test takes the view itself; closing gives it back
    // and the count returns to zero.
    photo->startShowing();
    controller.coverPhoto = photo;
    controller.showWindow();
    PagingView* pager = controller.schedulePagingView;
    // A copy of the shared pointers, which keeps the pages alive after their pager has gone.
    std::vector<std::shared_ptr<platform::View>> pages = pager->subviews();

    controller.window()->performClose();
    EXPECT_EQ(rink->chimeVenueID(), 3);
    EXPECT_EQ(rink->weeklyVenueID(), 0);
    EXPECT_EQ(photo->viewCount(), 0);
    ASSERT_TRUE(photo->cacheExpiration());
    // Giving back the last view leaves the photo 1800 seconds, half an hour, in the cache; the
    // tolerance of 5 covers the time the test takes.
    EXPECT_NEAR(*photo->cacheExpiration(), platform::Clock::now() + 1800, 5);
    for (const auto& page : pages)
        EXPECT_TRUE(static_cast<PagedView&>(*page).isClosing());
    EXPECT_EQ(controller.currentPane, nullptr);
    EXPECT_EQ(controller.infoPane, nullptr);
    // The registry reads the settings after the panes are gone.
    EXPECT_EQ(controller.windowSettings().at("galleryViewPhotoHeight"), Value::fromDouble(150));
}

TEST_F(MainWindowControllerTest, TheScheduleSidebarStaysBetween170And300PointsAndKeepsItsWidth) {
    MainWindowController& controller = open();
    platform::SplitView& split = *controller.scheduleSplitView;
    // 100 is raised to 170, 400 is lowered to 300 and 250 passes unchanged. 250 has to come last,
    // because the check after the loop relies on that width.
    for (const auto& [wanted, kept] : {std::pair{100.0, 170.0}, {400.0, 300.0}, {250.0, 250.0}}) {
        split.setDividerPosition(wanted);
        EXPECT_EQ(split.dividerPosition(), kept);
        EXPECT_EQ(controller.scheduleSidebarView->frame().width, kept);
    }
    const platform::Rect frame = split.frame();
    // The extra 120 points go to the other side of the divider.
    split.setFrameSize({frame.width + 120, frame.height});
    EXPECT_EQ(controller.scheduleSidebarView->frame().width, 250);
}

TEST_F(MainWindowControllerTest, TheScheduleSidebarShowsTheClockAndTheItemInfoOnlyWhereTheyFit) {
    MainWindowController& controller = open();
    const double popUpHeight = controller.chimePopUpButton->frame().height;
    const double clockHeight = controller.clockContainer->frame().height;
    // The lowest point the item info may reach, 4 points above the adjustments at the foot of the
    // sidebar.
    const double limit = controller.scheduleAdjustmentsView->frame().y - 4;
    // The clock's bottom edge below the venue buttons' bottom, and the item-info field's room.
    const double clockBelow = 35 + 2 + popUpHeight + 16 + clockHeight;
    struct Case {
        const char* what;
        double venueBottom;
        bool clock, itemInfo;
    };
    // In the second case the clock ends 26 points above the limit; after the gap of 16 the item
    // info would have 10 points left, too few to show it. In the third the clock would end 1 point
    // past the limit, so it is hidden, and the item info with it.
    const Case cases[] = {
        {"room for both", 100, true, true},
        {"room for the clock only", limit - clockBelow - 16 - 10, true, false},
        {"no room for the clock", limit - clockBelow + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller.venueSelectionBottom = c.venueBottom;
        controller.layoutScheduleSidebar();
        EXPECT_EQ(controller.chimeLabel->frame().maxY(), c.venueBottom + 35);
        EXPECT_EQ(controller.chimePopUpButton->frame().y, c.venueBottom + 37);
        EXPECT_EQ(!controller.clockContainer->isHidden(), c.clock);
        EXPECT_EQ(!controller.itemInfoField->isHidden(), c.itemInfo);
        if (!c.itemInfo) continue;
        const platform::Rect info = controller.itemInfoField->frame();
        EXPECT_EQ(info.y, c.venueBottom + clockBelow + 16);
        EXPECT_EQ(info.maxY(), limit);
    }
}

// A shorter window (a notice banner takes room) keeps the fit check box on screen and gives the
// schedule pages and the sliders the pane's whole size.
TEST_F(MainWindowControllerTest, ThePanesViewsFollowTheirPanesSize) {
    MainWindowController& controller = open();
    controller.switchToPane(MainWindowPane::schedule);
    const platform::Rect pane = controller.schedulePane->frame();
    // First wider but 150 shorter, then narrower but 200 taller, both counted from the pane's
    // original size and not from each other.
    for (const platform::Size size : {platform::Size{pane.width + 120, pane.height - 150},
                                      platform::Size{pane.width - 40, pane.height + 200}}) {
        SCOPED_TRACE(size.height);
        // The photos and documents panes are not up, yet are sized too, since their sliders are
        // checked below.
        for (platform::View* each :
             {controller.schedulePane.get(), controller.photosPane.get(), controller.documentsPane.get()})
            each->setFrameSize(size);
        const platform::Rect sidebar = controller.scheduleSidebarView->frame();
        const platform::Rect adjustments = controller.scheduleAdjustmentsView->frame();
        EXPECT_EQ(adjustments.maxY(), sidebar.height);
        // The shorter size may hide the item info, and a hidden field's frame is not held to this.
        if (!controller.itemInfoField->isHidden()) {
            EXPECT_EQ(controller.itemInfoField->frame().maxY(), adjustments.y - 4);
        }
        const platform::Size pages = controller.scheduleHeaderView->superview()->frame().size();
        EXPECT_EQ(controller.descriptionLabel->frame().width, pages.width);
        EXPECT_EQ(controller.scheduleHeaderView->frame().width, pages.width);
        const platform::Rect pager = controller.schedulePagingView->enclosingScrollView()->frame();
        EXPECT_EQ(pager.width, pages.width);
        EXPECT_EQ(pager.maxY(), pages.height);
        EXPECT_EQ(controller.sizeSlider->frame().maxX(), size.width - 8);
        EXPECT_EQ(controller.documentSlider->frame().maxX(), size.width - 8);
    }
    // With the room back, the item info shows again.
    EXPECT_FALSE(controller.itemInfoField->isHidden());
}

TEST_F(MainWindowControllerTest, TheHeaderButtonsStandByThePaneThatIsUp) {
    MainWindowController& controller = open();
    const platform::Rect header = controller.showRinksButton->superview()->frame();
    controller.switchToPane(MainWindowPane::schedule);
    EXPECT_EQ(controller.showRinksButton->frame().x, header.x + 8);
    EXPECT_EQ(controller.showCalendarButton->frame().maxX(), header.maxX() - 8);
    // From the right edge inwards come 8 points, the calendar button, 16 points, then the next
    // button with the previous one touching it.
    const platform::Rect next = controller.gotoNextButton->frame();
    EXPECT_EQ(next.maxX(), controller.showCalendarButton->frame().x - 16);
    EXPECT_EQ(controller.gotoPrevButton->frame().maxX(), next.x);
    // The pane control keeps 32 points from the today button's band and takes a whole x; the
    // refresh button follows it 8 points on.
    const platform::Rect control = controller.paneControl->frame();
    EXPECT_EQ(control.x, std::floor(control.x));
    EXPECT_LE(control.maxX() + 32, controller.gotoNowButton->frame().x - 10);
    // The two bounds allow a gap from 8 to just under 9 points, which leaves room for a fraction
    // of a point.
    EXPECT_GE(controller.refreshRinkButton->frame().x, control.maxX() + 8);
    EXPECT_LT(controller.refreshRinkButton->frame().x, control.maxX() + 9);
}

TEST_F(MainWindowControllerTest, ASidewaysSwipeOnASchedulePageReachesTheSwipeController) {
    MainWindowController& controller = open();
    controller.showWindow();
    QWidget* page = controller.schedulePagingView->currView()->widget();
    // Qt takes pixel and angle deltas separately; here the angle is four times the pixels.
    // sendEvent delivers before it returns, so the event can live on the stack and the swipe's
    // state can be read right after.
    const auto send = [page](QPoint delta, Qt::ScrollPhase phase) {
        const QPointF centre(page->width() / 2.0, page->height() / 2.0);
        QWheelEvent event(centre, page->mapToGlobal(centre), delta, delta * 4, Qt::NoButton, Qt::NoModifier,
                          phase, false);
        QApplication::sendEvent(page, &event);
    };
    // The phases have to come in this order. Begin and end carry no movement; the update moves 30
    // sideways and 0 up or down, which makes it a swipe and not a scroll of the page.
    send({0, 0}, Qt::ScrollBegin);
    send({-30, 0}, Qt::ScrollUpdate);
    EXPECT_TRUE(controller.scheduleSwipeController->swipeInProgress());
    send({0, 0}, Qt::ScrollEnd);
    EXPECT_FALSE(controller.scheduleSwipeController->swipeInProgress());
}
