#include "DailyPageFixture.h"
#include "PrintedPage.h"

#include "schedule/TimeMarkerView.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// The schedule pane's paper margins: left 20, right 30, top 70, bottom 35.
platform::PrintInfo letterInfo() {
    platform::PrintInfo info;
    info.setPaperSize({612, 792});
    info.setLeftMargin(20);
    info.setRightMargin(30);
    info.setTopMargin(70);
    info.setBottomMargin(35);
    return info;
}

class DailyPrintTest : public DailyPageTest {
protected:
    std::shared_ptr<DailyScheduleView> printPage(const std::vector<std::int64_t>& venueIDs) {
        auto page = DailyScheduleView::printPage(
            {{612, 792}, rink, &controller, wednesday, chosenVenues(rink->venues(), venueIDs), {300, 1440}});
        EXPECT_TRUE(support::runLoopUntil([&] {
            settle(*rink);
            page->loadData();
            return page->scheduleItems().size() == 2 * venueIDs.size();
        }));
        return page;
    }

    PrintedPage printed;
};

} // namespace

TEST_F(DailyPrintTest, ADayPrintsOnOnePageUnderItsRinkDayAndVenues) {
    controller.itemInfo = "kept";
    const auto page = printPage({studioRinkID, mainRinkID});
    ASSERT_TRUE(printed.print(page, letterInfo(), window));
    // The print page leaves the window's item info alone.
    EXPECT_EQ(controller.itemInfo, "kept");
    EXPECT_EQ(page->fontSize(), 7);

    // The page is the paper less the margins, 562 x 687: a full layout whose columns start 47
    // points in and are (562 - 47 - 5) / 2 wide.
    const DailyLayout& layout = page->layout();
    ASSERT_EQ(layout.columnsStart(), 47);
    ASSERT_DOUBLE_EQ(layout.columnWidth, 255);
    // The header stands over the columns: from 20 + 47, the rink's name 24 to 44 points from the
    // top, the day 44 to 64, each venue 60 to 80 over its own column.
    const auto expectIn = [&](const QString& text, double centreX, double top, double bottom) {
        const QRectF bounds = printed.textBounds(text);
        ASSERT_FALSE(bounds.isEmpty()) << text.toStdString();
        EXPECT_NEAR(bounds.center().x(), centreX, 2) << text.toStdString();
        EXPECT_GE(bounds.top(), top - 1) << text.toStdString();
        EXPECT_LE(bounds.bottom(), bottom + 1) << text.toStdString();
    };
    expectIn("Harborview Ice Arena", 67 + 255, 24, 44);
    expectIn("Wednesday, March 6, 2024", 67 + 255, 44, 64);
    expectIn("Main Rink", 67 + 127.5, 60, 80);
    expectIn("Studio Rink", 67 + 255 + 127.5, 60, 80);
    // The footer ends at the right margin, 762 to 777 points down.
    const QRectF footer =
        printed.textBounds(QString::fromStdString("Printed " + shortDateText(currentDay())));
    ASSERT_FALSE(footer.isEmpty());
    EXPECT_NEAR(footer.right(), 580, 2);
    EXPECT_GE(footer.top(), 761);
    EXPECT_LE(footer.bottom(), 778);

    // The session boxes on white paper, fitted into 687 - 15 - 5 points from 5:00 to 24:00.
    const QImage image = printed.image();
    const double pointsPerMinute = (687.0 - 15 - 5) / 1140;
    const auto at = [&](int column, int minute) {
        return QPoint(int(20 + 47 + 255 * (column + 0.5)), int(70 + 15 + pointsPerMinute * (minute - 300)));
    };
    EXPECT_TRUE(isNear(image.pixelColor(at(0, 545)), kindColor(SessionKind::freestyle)));
    EXPECT_TRUE(isNear(image.pixelColor(at(1, 610)), kindColor(SessionKind::publicSession)));
    EXPECT_TRUE(isNear(image.pixelColor(at(0, 645)), QColor(255, 255, 255)));
    // No marker on paper, though the day is today.
    EXPECT_EQ(page->timeMarkerView(), nullptr);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_EQ(red, 0);
}

TEST_F(DailyPrintTest, OneVenuePrintsInElevenPointType) {
    const auto page = printPage({mainRinkID});
    EXPECT_EQ(page->fontSize(), 11);
    EXPECT_DOUBLE_EQ(page->layout().columnWidth, 562 - 47 - 5);
    ASSERT_TRUE(printed.print(page, letterInfo(), window));
    EXPECT_TRUE(printed.text().contains("9:00 - 10:00")) << printed.text().toStdString();
    EXPECT_NEAR(printed.textBounds("Main Rink").center().x(), 67 + 255, 2);
}
