/*
 * Prints the header view into a one-page PDF and reads the titles and their positions back, so the
 * checks rest on what was really drawn. The header gets its date and view option directly, and its
 * rink and columns through the window controller, whose columns a test can fix. A test sets these
 * first, calls print(), and then reads the page held in printed. The current day is a global, so
 * the fixture saves it and puts it back.
 */
#include "DailyPageFixture.h"
#include "PrintedPage.h"

#include "schedule/ScheduleHeaderView.h"
#include "sync/dates/ClockGlobals.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

class ScheduleHeaderViewTest : public DailyPageTest {
protected:
    void TearDown() override {
        // Put back here because tests overwrite the global day, and later tests in the same
        // process would otherwise see it.
        currentDay() = savedDay;
        header->close();
        DailyPageTest::TearDown();
    }

    // The header printed at the top-left of the paper.
    void print() {
        platform::PrintInfo info;
        // The paper is as wide as the header and has no margins, so positions read from the PDF
        // compare directly with the header's columns.
        info.setPaperSize({659, 200});
        for (auto margin : {&platform::PrintInfo::setLeftMargin, &platform::PrintInfo::setRightMargin,
                            &platform::PrintInfo::setTopMargin, &platform::PrintInfo::setBottomMargin})
            (info.*margin)(0);
        // This assignment destroys the page of an earlier print, and that destructor clears the
        // dialog responder. PrintedPage::print() must come after it, since it installs the new
        // page's responder.
        printed = std::make_unique<PrintedPage>();
        ASSERT_TRUE(printed->print(header, info, window));
    }
    // The title's centre stands in the middle of column i, 2 to 17 points from the top.
    void expectTitle(const char* title, const HeaderColumns& columns, int i) {
        const QRectF bounds = printed->textBounds(title);
        ASSERT_FALSE(bounds.isEmpty()) << title << " in " << printed->text().toStdString();
        // For column 2 of columns starting at 48 and 91 wide, the centre is 48 + 2.5 × 91 = 275.5.
        EXPECT_NEAR(bounds.center().x(), columns.x0 + (i + 0.5) * columns.columnWidth, 1.5) << title;
        EXPECT_GE(bounds.top(), 1) << title;
        EXPECT_LE(bounds.bottom(), 18) << title;
    }

    DayCode savedDay = currentDay();
    std::shared_ptr<ScheduleHeaderView> header =
        std::make_shared<ScheduleHeaderView>(platform::Rect{0, 0, 659, 36});
    std::unique_ptr<PrintedPage> printed;
};

} // namespace

TEST_F(ScheduleHeaderViewTest, TheWeekIsTitledByDayWithTheMachinesDayAsToday) {
    header->setWindowController(&controller);
    header->setDate(makeDayCode(2026, 6, 28));
    currentDay() = makeDayCode(2026, 6, 30);
    const HeaderColumns wide{48, 91};
    controller.fixedColumns = wide;
    print();
    const char* titles[] = {"Sun 6/28", "Mon 6/29", "Today", "Wed 7/1", "Thu 7/2", "Fri 7/3", "Sat 7/4"};
    for (int i = 0; i < 7; ++i)
        expectTitle(titles[i], wide, i);
    // Kept now because the next print() replaces the page. "Mon 6/29" suits the comparison as it
    // is not "Today" in either print.
    const double wideHeight = printed->textBounds("Mon 6/29").height();

    // Past midnight "Today" moves one column on; narrow columns take the small type.
    currentDay() = makeDayCode(2026, 7, 1);
    const HeaderColumns narrow{48, 69};
    controller.fixedColumns = narrow;
    print();
    expectTitle("Tue 6/30", narrow, 2);
    expectTitle("Today", narrow, 3);
    EXPECT_LT(printed->textBounds("Mon 6/29").height(), wideHeight);
}

TEST_F(ScheduleHeaderViewTest, TheDayIsTitledByItsVenuesOverTheDailyColumns) {
    // An ID the rink does not have is left out; the rest stand in venue order.
    controller.venueIDs = {lockerRoomID, 12, studioRinkID, mainRinkID};
    showPages();
    header->setWindowController(&controller);
    header->setScheduleViewOption(ScheduleViewOption::daily);
    header->setDate(wednesday);
    print();
    const HeaderColumns columns = controller.headerColumnWidths();
    EXPECT_EQ(columns.x0, 47);
    // Divided by three although four IDs were given, because 12 takes no column.
    EXPECT_DOUBLE_EQ(columns.columnWidth, (page().frame().width - 59) / 3);
    expectTitle("Main Rink", columns, 0);
    expectTitle("Studio Rink", columns, 1);
    // A venue without a name is titled by its kind.
    expectTitle("Locker Room", columns, 2);
}

TEST_F(ScheduleHeaderViewTest, NoDateNoRinkOrNoColumnDrawNothing) {
    header->setWindowController(&controller);
    header->setScheduleViewOption(ScheduleViewOption::daily);
    controller.fixedColumns = HeaderColumns{47, 200};
    const auto expectEmpty = [&](const char* what) {
        print();
        EXPECT_TRUE(printed->text().trimmed().isEmpty()) << what << ": " << printed->text().toStdString();
    };
    // Each step supplies what the last one lacked and takes away something else, so a single cause
    // explains each empty page.
    expectEmpty("no date");
    header->setDate(wednesday);
    controller.rink.reset();
    expectEmpty("no rink");
    controller.rink = rink;
    controller.fixedColumns = HeaderColumns{47, 0};
    expectEmpty("no column");
    header->setScheduleViewOption(ScheduleViewOption::weekly);
    expectEmpty("no weekly column");
}
