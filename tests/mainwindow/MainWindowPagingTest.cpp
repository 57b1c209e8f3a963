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

// The week of the publication: Sunday 3 March 2024; week.json publishes one week before and after.
const DayCode firstWeek = makeDayCode(2024, 2, 25);
const DayCode publicationWeek = makeDayCode(2024, 3, 3);
const DayCode lastWeek = makeDayCode(2024, 3, 10);

platform::Event swipe(platform::EventPhase phase, double dx) {
    platform::Event event;
    event.type = platform::EventType::scrollWheel;
    event.phase = phase;
    event.scrollingDeltaX = dx;
    event.hasPreciseScrollingDeltas = true;
    return event;
}

// A main window on the fixture's rink, its schedule pane showing weeks.
class MainWindowPagingTest : public RinkDataTest {
protected:
    void SetUp() override {
        RinkDataTest::SetUp();
        model = DataModel::create();
        registerMainWindowLayout();
        model->readRinksData(fixtureRinksFile(server.url("/glissara")));
        support::drainMainThread();
        controller = std::make_shared<MainWindowController>();
        controller->window();
        controller->displayDate = makeDayCode(2024, 3, 6);
        controller->restoreSettings({{"rinkID", Value::fromInt64(rinkID)},
                                     {"currentPaneKind", Value::fromInt64(1)},
                                     {"scheduleViewOption", Value::fromInt64(0)}});
        ASSERT_TRUE(support::runLoopUntil([&] {
            if (const auto rink = controller->currentRinkData()) settle(*rink);
            return !page().isAwaitingData() && !page().scheduleItems().empty();
        }));
    }
    void TearDown() override {
        if (controller->window()->isVisible()) controller->window()->close();
        controller.reset();
        support::drainMainThread();
        model.reset();
        RinkDataTest::TearDown();
    }

    PagingView& pager() const { return *controller->schedulePagingView; }
    WeeklyScheduleView& page() const { return static_cast<WeeklyScheduleView&>(*pager().currView()); }
    std::vector<DayCode> weeks() const {
        std::vector<DayCode> shown;
        for (PagedView* paged : {pager().prevView(), pager().currView(), pager().nextView()})
            shown.push_back(static_cast<WeeklyScheduleView*>(paged)->weekOf());
        return shown;
    }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<MainWindowController> controller;
};

} // namespace

TEST_F(MainWindowPagingTest, PagesShowTheWeeksAroundTheDisplayDate) {
    EXPECT_EQ(weeks(), (std::vector<DayCode>{firstWeek, publicationWeek, lastWeek}));
    EXPECT_EQ(page().chosenVenueID(), 7);
    // The current page's sessions widened every page's range: one runs to 1:00 after midnight.
    for (PagedView* paged : pager().pagedViews())
        EXPECT_EQ(static_cast<WeeklyScheduleView*>(paged)->endOfDay(), 1500);
}

TEST_F(MainWindowPagingTest, PagesTurnWithinTheRinksWeeks) {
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
    platform::PrintOperation::setDialogResponder([&](const platform::PrintOperation&) { return pdf; });
    controller->switchToPane(MainWindowPane::documents);
    shared.setLeftMargin(11);
    controller->printWindow();
    EXPECT_EQ(shared.leftMargin(), 11);
    controller->switchToPane(MainWindowPane::schedule);
    controller->printWindow();
    EXPECT_EQ(shared.leftMargin(), 20);
    EXPECT_EQ(shared.rightMargin(), 30);
    EXPECT_EQ(shared.topMargin(), 70);
    EXPECT_EQ(shared.bottomMargin(), 35);
    ASSERT_TRUE(support::runLoopUntil([&] { return std::filesystem::exists(pdf); }));
    support::drainMainThread();
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);
    EXPECT_TRUE(document.getAllText(0).text().contains("Harborview Ice Arena"));
    platform::PrintOperation::setDialogResponder(nullptr);
}
