#include "WeeklyPageFixture.h"

#include "platform/ui/PrintOperation.h"
#include "support/TemporaryFolder.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

class WeeklyPrintTest : public WeeklyPageTest {
protected:
    void TearDown() override {
        platform::PrintOperation::setDialogResponder(nullptr);
        WeeklyPageTest::TearDown();
    }

    // Prints the week of Wednesday on the paper with the schedule pane's margins and reads it back.
    void print(platform::Size paper) {
        platform::PrintInfo info;
        info.setPaperSize(paper);
        info.setLeftMargin(20);
        info.setRightMargin(30);
        info.setTopMargin(70);
        info.setBottomMargin(35);
        page = WeeklyScheduleView::printPage({paper, rink, &controller, wednesday, 0, {300, 1500}});
        settle(*rink);
        page->loadData();
        platform::PrintOperation::setDialogResponder([this](const platform::PrintOperation&) { return pdf; });
        std::optional<bool> printed;
        platform::PrintOperation::printOperationWithView(page, info)
            ->runOperationModalForWindow(window, [&](bool done) { printed = done; });
        ASSERT_TRUE(support::runLoopUntil([&] { return printed.has_value(); }));
        ASSERT_TRUE(*printed);
        ASSERT_EQ(document.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    }

    // Where the text stands, in points from the paper's top-left.
    QRectF textBounds(const QString& text) {
        const int start = document.getAllText(0).text().indexOf(text);
        if (start < 0) return {};
        return document.getSelectionAtIndex(0, start, int(text.size())).boundingRectangle();
    }

    support::TemporaryFolder folder;
    std::filesystem::path pdf = folder.path() / "week.pdf";
    std::shared_ptr<WeeklyScheduleView> page;
    QPdfDocument document;
};

} // namespace

TEST_F(WeeklyPrintTest, AWeekPrintsOnOnePageUnderItsRinkAndDays) {
    print({612, 792});
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(page->layout().labelColumnWidth, 48);
    EXPECT_FALSE(page->scheduleItems().empty());
    const QString text = document.getAllText(0).text();
    EXPECT_TRUE(text.contains("Freestyle")) << text.toStdString();

    // The title centred between the margins, at 20 to 44 points from the top.
    const QRectF title = textBounds("Harborview Ice Arena");
    EXPECT_NEAR(title.center().x(), 20 + 562 / 2.0, 2);
    EXPECT_GE(title.top(), 19);
    EXPECT_LE(title.bottom(), 45);
    // The days over their columns: 20 + 48 + i x column, from 44 points down.
    const double column = (562.0 - 48 - 5) / 7;
    const QRectF sunday = textBounds("Sun");
    EXPECT_NEAR(sunday.center().x(), 20 + 48 + column / 2, 2);
    EXPECT_GE(sunday.top(), 43);
    const QRectF saturday = textBounds("3/9");
    EXPECT_NEAR(saturday.center().x(), 20 + 48 + 6.5 * column, 2);
    // The footer right-aligned at the right margin, 762 to 777 points down.
    const QRectF footer = textBounds(QString::fromStdString("Printed " + shortDateText(currentDay())));
    EXPECT_NEAR(footer.right(), 580, 2);
    EXPECT_GE(footer.top(), 761);
    EXPECT_LE(footer.bottom(), 778);

    // No marker on paper, though the week holds today.
    EXPECT_EQ(page->timeMarkerView(), nullptr);
    const QImage image = document.render(0, QSize(612, 792));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.alpha() > 100 && c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_EQ(red, 0);
}

TEST_F(WeeklyPrintTest, OnNarrowPaperTheDaysFollowTheReducedLabelColumn) {
    // 420 points of paper leave a page of 370, narrower than 5 + 538: the label column is 43.
    print({420, 595});
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(page->layout().labelColumnWidth, 43);
    const double column = (370.0 - 43 - 5) / 7;
    EXPECT_NEAR(textBounds("Sun").center().x(), 20 + 43 + column / 2, 1.5);
    EXPECT_NEAR(textBounds("Sat").center().x(), 20 + 43 + 6.5 * column, 1.5);
}
