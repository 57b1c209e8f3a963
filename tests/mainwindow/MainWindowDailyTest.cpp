/*
 * Runs the main window's schedule pane in its daily view against a rink served by a local test
 * server, and checks paging, the header, the time marker and printing. The fixture reads the rink
 * list, chooses the two venues, restores window settings that lead to the daily view, and waits
 * until the page on screen holds its data. The tests then turn pages through the paging view or
 * perform the print action, and read results back from the controller and the current page.
 * Printing is checked from the PDF written, with a responder standing in for the print dialog.
 */
#include "RinkMainWindowFixture.h"

#include "mainwindow/MainWindowController.h"
#include "platform/ui/ActionTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/PrintOperation.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/ScheduleHeaderView.h"
#include "schedule/TimeMarkerView.h"
#include "shell/MainMenu.h"
#include "shell/PagingView.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

#include <QPdfDocument>
#include <gtest/gtest.h>

using namespace fixture;
using platform::Value;

namespace {

// In day.json: Main Rink (7) and Studio Rink (9), display orders 1 and 2.
const DayCode wednesday = makeDayCode(2024, 3, 6);

// A main window on day.json's rink, its schedule pane showing days of its two ice sheets.
class MainWindowDailyTest : public RinkMainWindowTest {
protected:
    // The steps build on each other: the rink list is read before the settings name rinkID, and
    // the window and displayDate are in place before those settings bring up the schedule. The
    // closing wait lets each test start from a filled page without loading anything itself.
    void SetUp() override {
        RinkMainWindowTest::SetUp();
        readRinks(fixtureRinksFile(server.url("/glissara")));
        // Given as 9, 7 on purpose: the first test expects 7 before 9, so the page has to follow
        // the display order and not the order of this list.
        model->rinkData(rinkID)->setDailyVenueIDs({9, 7});
        controller = std::make_shared<MainWindowController>();
        controller->window();
        controller->displayDate = wednesday;
        controller->restoreSettings({{"rinkID", Value::fromInt64(rinkID)},
                                     {"currentPaneKind", Value::fromInt64(1)},
                                     {"scheduleViewOption", Value::fromInt64(1)}});
        // Both conditions are needed: a page that has stopped waiting could still be empty, and
        // the tests count on four items.
        waitUntilLoaded([&] { return !page().isAwaitingData() && page().scheduleItems().size() == 4; });
    }
    // The responder is static and would outlive the test. It captures locals of the test body by
    // reference, so it must be gone before another test prints.
    void TearDown() override {
        platform::PrintOperation::setDialogResponder(nullptr);
        RinkMainWindowTest::TearDown();
    }

    PagingView& pager() const { return *controller->schedulePagingView; }
    // Looked up afresh on each call, because a page turn puts another view in the middle. A
    // reference kept across gotoNextPage could denote the wrong day. The cast throws std::bad_cast
    // if the current page is not a daily one.
    DailyScheduleView& page() const { return dynamic_cast<DailyScheduleView&>(*pager().currView()); }
};

} // namespace

TEST_F(MainWindowDailyTest, TheDailyPagesShowTheDaysAroundTheDisplayDateAndTheRinksClock) {
    std::vector<DayCode> days;
    // Previous, current and next page in that order, so the days must come out ascending: March 5,
    // 6 and 7.
    for (PagedView* paged : {pager().prevView(), pager().currView(), pager().nextView()})
        days.push_back(dynamic_cast<DailyScheduleView&>(*paged).showingDate());
    EXPECT_EQ(days, (std::vector<DayCode>{makeDayCode(2024, 3, 5), wednesday, makeDayCode(2024, 3, 7)}));
    ASSERT_EQ(page().chosenVenues().size(), 2u);
    EXPECT_EQ(page().chosenVenues()[0]->venueID, 7);
    EXPECT_EQ(page().chosenVenues()[1]->venueID, 9);
    // 7:00 in the rink's zone on the day shown.
    EXPECT_EQ(page().currentDate(), wednesday);
    // Minutes since midnight: 7 * 60 = 420.
    EXPECT_EQ(page().currentTime(), 420);
    ASSERT_NE(page().timeMarkerView(), nullptr);
    EXPECT_FALSE(page().timeMarkerView()->isHidden());

    // The header titles the day's venues over the current page's columns.
    EXPECT_EQ(controller->scheduleHeaderView->scheduleViewOption(), ScheduleViewOption::daily);
    EXPECT_EQ(controller->scheduleHeaderView->date(), wednesday);
    // Columns after the margin of 12 and the label column: 30 below 549 points of width, else 35.
    const DailyLayout& layout = page().layout();
    EXPECT_EQ(layout.reducedSize, pager().frame().width < 549);
    // Two venues share what is left after 12 points of margin on either side and the label column.
    // With a width of 800 and a label column of 35, the first column starts at 47 and each is (800
    // - 24 - 35) / 2 = 370.5 wide.
    EXPECT_EQ(controller->headerColumnWidths(),
              (HeaderColumns{12 + layout.labelColumnWidth,
                             (pager().frame().width - 24 - layout.labelColumnWidth) / 2}));
}

TEST_F(MainWindowDailyTest, ATurnShowsTheNextDayAtOnce) {
    pager().gotoNextPage();
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 7));
    EXPECT_EQ(page().showingDate(), makeDayCode(2024, 3, 7));
    // Nothing runs the event loop between the turn and these checks, so the next day's items must
    // already be there when gotoNextPage returns.
    EXPECT_FALSE(page().isAwaitingData());
    EXPECT_EQ(page().scheduleItems().size(), 4u);
    // Not today: no marker shows.
    EXPECT_TRUE(page().timeMarkerView() == nullptr || page().timeMarkerView()->isHidden());
}

// Follows the print command from the menu item through the action lookup to the controller, then
// prints and reads the PDF back.
TEST_F(MainWindowDailyTest, FilePrintPrintsTheDayOnScreen) {
    platform::Menu* file = nullptr;
    const auto menu = makeMainMenu();
    if (platform::MenuItem* item = menu->itemWithTitle("File")) file = item->submenu();
    ASSERT_NE(file, nullptr);
    platform::MenuItem* print = file->itemWithTitle("Print…");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->action(), "printWindow");
    EXPECT_EQ(print->keyEquivalent(), "p");
    platform::ActionTarget* target =
        platform::ActionTarget::targetForAction("printWindow", controller->window());
    ASSERT_EQ(target, controller.get());
    EXPECT_TRUE(target->validateMenuItem(*print));

    // Turning away from the opening day makes the printed date telling: Thursday, March 7 can only
    // come from the page now on screen, not from Wednesday's.
    pager().gotoNextPage();
    support::TemporaryFolder folder;
    const auto pdf = folder.path() / "day.pdf";
    platform::PrintOperation::setDialogResponder([&](const platform::PrintOperation&) { return pdf; });
    // A marker text, compared after printing to show that the print run leaves the info field as
    // it was.
    controller->setItemInfo("kept");
    ASSERT_TRUE(target->tryToPerform("printWindow"));
    // The file may exist before the print run has finished, so the main thread is drained as well
    // before the PDF is loaded.
    ASSERT_TRUE(support::runLoopUntil([&] { return std::filesystem::exists(pdf); }));
    support::drainMainThread();
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);
    const QString text = document.getAllText(0).text();
    for (const char* expected :
         {"Harborview Ice Arena", "Thursday, March 7, 2024", "Main Rink", "Studio Rink"})
        EXPECT_TRUE(text.contains(expected)) << expected << " in " << text.toStdString();
    EXPECT_EQ(controller->itemInfoField->stringValue(), "kept");

    // Only the schedule, or a shown document, prints.
    controller->switchToPane(MainWindowPane::notices);
    EXPECT_FALSE(target->validateMenuItem(*print));
    controller->switchToPane(MainWindowPane::documents);
    EXPECT_FALSE(target->validateMenuItem(*print));
}
