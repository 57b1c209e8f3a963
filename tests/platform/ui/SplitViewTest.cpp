/*
 * Checks where a split view puts its divider, first through its two static calculations and then
 * in a real window. The two table tests pass widths, limits and the holding pane directly, so they
 * need no window. The fixture shows a split view with a red left and a blue right pane, drives it
 * with synthetic mouse events or a new window frame, and reads back frames and grabbed pixels. In
 * the tables a default Limits value sets no bound of its own, so there the divider stops at the
 * edges of the view.
 */
#include "platform/ui/SplitView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using Pane = SplitView::Pane;
using Limits = SplitView::Limits;

namespace {

constexpr double d = SplitView::dividerThickness;

TEST(SplitViewTest, TheDividerKeepsToThePanesLimitsAndTheOtherPaneWinsWhereBothCannot) {
    struct Case {
        double wanted;
        double width;
        Limits left;
        Limits right;
        Pane holding;
        double expected;
    };
    const Limits any;
    const Limits sidebar{170, 300};
    const Limits leftReport{300};
    const Limits rightReport{250};
    // In the 1000-wide rows, 100 is raised to the sidebar's minimum of 170 and 400 is cut to its
    // maximum of 300. A wanted 900 would leave the right pane less than its 250, so the divider
    // goes back to 1000 - d - 250. The last two rows show the range without limits: 0 to 1000 - d,
    // which keeps the divider itself inside the view.
    const Case cases[] = {
        {250, 1000, sidebar, any, Pane::left, 250},
        {100, 1000, sidebar, any, Pane::left, 170},
        {400, 1000, sidebar, any, Pane::left, 300},
        {100, 1000, leftReport, rightReport, Pane::left, 300},
        {900, 1000, leftReport, rightReport, Pane::left, 1000 - d - 250},
        // Too narrow for both minimums: the right pane, which does not hold, keeps its 250.
        {300, 500, leftReport, rightReport, Pane::left, 500 - d - 250},
        {300, 500, leftReport, rightReport, Pane::right, 300},
        {-50, 1000, any, any, Pane::left, 0},
        {2000, 1000, any, any, Pane::left, 1000 - d},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitView::constrainedPosition(c.wanted, c.width, c.left, c.right, c.holding), c.expected)
            << c.wanted << " in " << c.width;
}

TEST(SplitViewTest, TheHoldingPaneKeepsItsWidthWhenTheSplitViewIsResized) {
    struct Case {
        double position;
        double oldWidth;
        double newWidth;
        Limits left;
        Limits right;
        Pane holding;
        double expected;
    };
    const Limits any;
    const Limits sidebar{170, 300};
    const Limits leftReport{300};
    const Limits rightReport{250};
    // With the left pane holding, the position stays as it is while the other pane still gets its
    // minimum. With the right pane holding, its width is what stays: at 500 of 800 it is 300 - d
    // wide, so in 1000 the divider moves to 1000 - d - (300 - d) = 700.
    const Case cases[] = {
        {250, 800, 1200, sidebar, any, Pane::left, 250},
        {250, 800, 500, sidebar, any, Pane::left, 250},
        {400, 1000, 700, leftReport, rightReport, Pane::left, 400},
        // The right pane would get less than 250: the left one shrinks, below its own minimum if need be.
        {400, 1000, 600, leftReport, rightReport, Pane::left, 600 - d - 250},
        {400, 1000, 500, leftReport, rightReport, Pane::left, 500 - d - 250},
        {500, 800, 1000, any, any, Pane::right, 700},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SplitView::positionAfterResize(c.position, c.oldWidth, c.newWidth, c.left, c.right, c.holding),
            c.expected)
            << c.position << " from " << c.oldWidth << " to " << c.newWidth;
}

// A pane of one flat colour, so that the colour of a single pixel tells which pane covers it.
class Filled final : public View {
public:
    Filled(Color fill) : fill(fill) {}
    void drawRect(GraphicsContext& context, const Rect&) override {
        context.setFillColor(fill);
        context.fillRect(bounds());
    }
    Color fill;
};

class SplitViewWindowTest : public testing::Test {
protected:
    // The starting position of 200 lies within the left pane's limits of 170 to 300, so it is
    // taken unchanged. No call names a holding pane, so the resize test rests on the left one
    // being the default.
    void SetUp() override {
        split->setAutoresizingMask(Autoresizing::flexibleWidth | Autoresizing::flexibleHeight);
        split->setPanes(left, right);
        split->setLimits(Pane::left, {170, 300});
        split->setDividerPosition(200);
        window.contentView()->addSubview(split);
        window.makeKeyAndOrderFront();
    }
    void TearDown() override { window.orderOut(); }

    // The grab renders the widget anew, so the colours follow the current layout. Pixels of the
    // image equal view points at a device pixel ratio of 1.
    QColor at(int x, int y) { return split->widget()->grab().toImage().pixelColor(x, y); }

    Window window{{50, 50, 600, 300}};
    std::shared_ptr<SplitView> split = std::make_shared<SplitView>(Rect{0, 0, 600, 300});
    std::shared_ptr<Filled> left = std::make_shared<Filled>(Color(1, 0, 0));
    std::shared_ptr<Filled> right = std::make_shared<Filled>(Color(0, 0, 1));
};

TEST_F(SplitViewWindowTest, DraggingTheDividerStopsAtTheLimits) {
    EXPECT_EQ(left->frame(), (Rect{0, 0, 200, 300}));
    EXPECT_EQ(right->frame(), (Rect{200 + d, 0, 400 - d, 300}));

    QWidget* widget = split->widget();
    // The press lands 2 points into the divider, and that offset is kept during the drag: a
    // pointer at 252 gives position 250.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(202, 100));
    QTest::mouseMove(widget, QPoint(252, 100));
    EXPECT_EQ(split->dividerPosition(), 250);
    // The pointer asks for 500 here, which the left pane's maximum cuts to 300. The change in y
    // has no effect on the position.
    QTest::mouseMove(widget, QPoint(502, 120));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(502, 120));
    EXPECT_EQ(split->dividerPosition(), 300);
    EXPECT_EQ(left->frame().width, 300);
    // Column 299 is the last one of the left pane, and 300 + d is the first one after the divider.
    EXPECT_EQ(at(299, 150), QColor(Qt::red));
    EXPECT_EQ(at(300 + int(d), 150), QColor(Qt::blue));

    // The divider now starts at 300, so this press is 1 point into it. Moving to 11 asks for 10,
    // which is raised to the minimum of 170.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(301, 100));
    QTest::mouseMove(widget, QPoint(11, 100));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(11, 100));
    EXPECT_EQ(split->dividerPosition(), 170);
    EXPECT_EQ(at(169, 150), QColor(Qt::red));
    EXPECT_EQ(at(171 + int(d), 150), QColor(Qt::blue));

    // A press on a pane moves nothing.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
    QTest::mouseMove(widget, QPoint(250, 100));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
    EXPECT_EQ(split->dividerPosition(), 170);
}

TEST_F(SplitViewWindowTest, AResizedWindowLeavesTheHoldingPaneItsWidth) {
    // The autoresizing mask makes the split view follow the window, and the split view then lays
    // out its panes: the left one keeps 200, and the right one takes 900 - 200 - d.
    window.setFrame({50, 50, 900, 400});
    EXPECT_EQ(split->frame(), (Rect{0, 0, 900, 400}));
    EXPECT_EQ(left->frame(), (Rect{0, 0, 200, 400}));
    EXPECT_EQ(right->frame(), (Rect{200 + d, 0, 700 - d, 400}));
}

} // namespace
