/*
 * Clicks the Qt control behind a segmented control and sets its selection in code, checking that
 * both change the selected segment but that only clicks send the action. It also checks that the
 * control can size itself to its labels.
 */
#include "platform/ui/SegmentedControl.h"
#include "support/ControlWindow.h"

#include <QPushButton>
#include <QTest>

#include <vector>

using namespace platform;

namespace {

class SegmentedControlTest : public support::ControlWindow {
protected:
    std::shared_ptr<SegmentedControl> panes = add(std::make_shared<SegmentedControl>(
        Rect{10, 10, 400, 28},
        std::vector<std::string>{"Info", "Schedule", "Notices", "Photos", "Documents"}));

    // A click at the middle of the segment's share of the control.
    void clickSegment(int segment) {
        QWidget* row = control<QWidget>(*panes);
        // Assumes segments of equal width: in a row 400 wide with five segments, segment 3 is
        // clicked at 80 * 3 + 40 = 280. The child found at that point gets the click, as a user's
        // would.
        const int width = row->width() / panes->segmentCount();
        QWidget* under = row->childAt(width * segment + width / 2, row->height() / 2);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton);
    }
};

TEST_F(SegmentedControlTest, AClickSelectsItsSegmentAndSendsTheAction) {
    EXPECT_EQ(panes->segmentCount(), 5);
    // -1 means that no segment is selected, which is how the control starts.
    EXPECT_EQ(panes->selectedSegment(), -1);
    std::vector<int> chosen;
    panes->setAction([&](SegmentedControl& sender) { chosen.push_back(sender.selectedSegment()); });
    clickSegment(3);
    clickSegment(1);
    // The segment already selected stays selected and still acts.
    clickSegment(1);
    EXPECT_EQ(chosen, (std::vector<int>{3, 1, 1}));
}

TEST_F(SegmentedControlTest, SelectingInCodeSendsNoActionAndKeepsOneSegmentAtMost) {
    int actions = 0;
    panes->setAction([&](SegmentedControl&) { ++actions; });
    panes->setSelectedSegment(2);
    EXPECT_EQ(panes->selectedSegment(), 2);
    panes->setSelectedSegment(4);
    EXPECT_EQ(panes->selectedSegment(), 4);
    // The valid indices are 0 to 4. One beyond them clears the selection instead of keeping the
    // old one.
    panes->setSelectedSegment(7);
    EXPECT_EQ(panes->selectedSegment(), -1);
    panes->setSelectedSegment(0);
    EXPECT_EQ(panes->selectedSegment(), 0);
    EXPECT_EQ(actions, 0);

    panes->setEnabled(false);
    // A disabled control ignores the click, so segment 0 stays selected and the count stays at 0.
    clickSegment(2);
    EXPECT_EQ(panes->selectedSegment(), 0);
    EXPECT_EQ(actions, 0);
}

TEST_F(SegmentedControlTest, SizeToFitMakesRoomForEveryLabel) {
    auto views = add(std::make_shared<SegmentedControl>(Rect{10, 60, 20, 20},
                                                        std::vector<std::string>{"Weekly", "Daily"}));
    views->sizeToFit();
    panes->sizeToFit();
    // The frame starts at 20 x 20, too small for the labels, and must grow to the intrinsic size.
    EXPECT_EQ(views->frame().size(), views->intrinsicContentSize());
    EXPECT_GT(views->frame().width, 60);
    EXPECT_GT(panes->frame().width, views->frame().width * 2);
}

} // namespace
