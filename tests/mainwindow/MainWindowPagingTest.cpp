/*
 * Checks the pager behind the schedule: which weeks its pages hold, how it stops at the ends of
 * the rink's data, how a swipe drives it and when the wait for the item info starts and ends. It
 * also checks that the schedule prints to a PDF. The pager keeps a previous, a current and a next
 * page, and turning it updates the controller's display date, which has to match the week of the
 * current page.
 */
#include "ScheduleWindowFixture.h"

#include "mainwindow/MainWindowController.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/PrintOperation.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/PagingView.h"
#include "shell/SwipeGestureController.h"
#include "sync/files/RinksFile.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

#include <QPdfDocument>
#include <gtest/gtest.h>

using namespace fixture;
using platform::Value;

namespace {

// Builds one step of a precise scroll gesture. A swipe is sent as began, changed and ended, in
// that order, and a negative dx moves towards the later week.
platform::Event swipe(platform::EventPhase phase, double dx) {
    platform::Event event;
    event.type = platform::EventType::scrollWheel;
    event.phase = phase;
    event.scrollingDeltaX = dx;
    event.hasPreciseScrollingDeltas = true;
    return event;
}

class MainWindowPagingTest : public ScheduleWindowTest {};

} // namespace

// The end of the day counts minutes from midnight, so 1:00 the next morning is 24 * 60 + 60 =
// 1500.
TEST_F(MainWindowPagingTest, PagesShowTheWeeksAroundTheDisplayDate) {
    EXPECT_EQ(weeks(), (std::vector<DayCode>{firstWeek, publicationWeek, lastWeek}));
    EXPECT_EQ(page().chosenVenueID(), 7);
    // The current page's sessions widened every page's range: one runs to 1:00 after midnight.
    for (PagedView* paged : pager().pagedViews())
        EXPECT_EQ(static_cast<WeeklyScheduleView*>(paged)->endOfDay(), 1500);
}

TEST_F(MainWindowPagingTest, PagesTurnWithinTheRinksWeeks) {
    // A selected day must not outlive the turn. 0 means none, and all pages are checked because
    // the page that held the selection stays in the pager as a neighbour.
    page().setSelectedDate(makeDayCode(2024, 3, 7));
    pager().gotoNextPage();
    EXPECT_EQ(controller->displayDate, lastWeek);
    EXPECT_EQ(page().weekOf(), lastWeek);
    EXPECT_EQ(page().selectedDate(), 0u);
    for (PagedView* paged : pager().pagedViews())
        EXPECT_EQ(static_cast<WeeklyScheduleView*>(paged)->selectedDate(), 0u);
    // The last week: no page after it.
    pager().gotoNextPage();
    EXPECT_EQ(controller->displayDate, lastWeek);
    pager().gotoPrevPage();
    pager().gotoPrevPage();
    EXPECT_EQ(controller->displayDate, firstWeek);
    EXPECT_EQ(page().weekOf(), firstWeek);
    pager().gotoPrevPage();
    EXPECT_EQ(controller->displayDate, firstWeek);
}

TEST_F(MainWindowPagingTest, ASwipeTurnsTheWeek) {
    SwipeGestureController& swipes = *controller->scheduleSwipeController;
    const double width = pager().frame().width;
    // The steps add up to 0.6 of the pager's width; the ended event adds no movement and only
    // finishes the gesture.
    swipes.scrollWheel(swipe(platform::EventPhase::began, -width * 0.1));
    swipes.scrollWheel(swipe(platform::EventPhase::changed, -width * 0.5));
    swipes.scrollWheel(swipe(platform::EventPhase::ended, 0));
    EXPECT_EQ(controller->displayDate, lastWeek);
    EXPECT_EQ(page().weekOf(), lastWeek);
    // Towards the end of the rink's weeks a swipe turns nothing.
    swipes.scrollWheel(swipe(platform::EventPhase::began, -width * 0.1));
    swipes.scrollWheel(swipe(platform::EventPhase::changed, -width * 0.5));
    swipes.scrollWheel(swipe(platform::EventPhase::ended, 0));
    EXPECT_EQ(controller->displayDate, lastWeek);
}

TEST_F(MainWindowPagingTest, TheItemInfoWaitsHalfASecondOnce) {
    controller->awaitingItemInfo = false;
    pager().reloadPages();
    EXPECT_TRUE(controller->awaitingItemInfo);
    ASSERT_NE(controller->itemInfoTimer, nullptr);
    // Turning a page during the wait must keep this timer, so that quick changes do not start the
    // wait afresh. Calling fire() by hand ends the wait without spending real time.
    const platform::Timer* first = controller->itemInfoTimer.get();
    pager().gotoNextPage();
    EXPECT_EQ(controller->itemInfoTimer.get(), first);
    controller->itemInfoTimer->fire();
    EXPECT_FALSE(controller->awaitingItemInfo);
}

TEST_F(MainWindowPagingTest, PrintingTheScheduleSetsTheSchedulesMarginsAndADocumentNeedsOne) {
    platform::PrintInfo& shared = platform::PrintInfo::sharedPrintInfo();
    support::TemporaryFolder folder;
    const auto pdf = folder.path() / "week.pdf";
    // Answers the print dialog with a file path. The responder is set on the class and refers to a
    // local variable, so it has to be cleared before the test ends.
    platform::PrintOperation::setDialogResponder([&](const platform::PrintOperation&) { return pdf; });
    controller->switchToPane(MainWindowPane::documents);
    // 11 is a marker: with no document open, printing from the documents pane must leave the
    // shared margins untouched.
    shared.setLeftMargin(11);
    controller->printWindow();
    EXPECT_EQ(shared.leftMargin(), 11);
    controller->switchToPane(MainWindowPane::schedule);
    controller->printWindow();
    EXPECT_EQ(shared.leftMargin(), 20);
    EXPECT_EQ(shared.rightMargin(), 30);
    EXPECT_EQ(shared.topMargin(), 70);
    EXPECT_EQ(shared.bottomMargin(), 35);
    // The file can appear after printWindow returns, so the test waits for it before reading it.
    ASSERT_TRUE(support::runLoopUntil([&] { return std::filesystem::exists(pdf); }));
    support::drainMainThread();
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);
    EXPECT_TRUE(document.getAllText(0).text().contains("Harborview Ice Arena"));
    platform::PrintOperation::setDialogResponder(nullptr);
}
