/*
 * Checks what switching the main window's panes does to the clock, to the schedule pages' visible
 * state and to the header. The clock runs at its short interval while the schedule pane is up, and
 * the header's controls depend both on the pane and on whether a rink is set. Each test steps
 * through the panes in one sequence, so later checks rest on earlier switches.
 */
#include "MainWindowFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "shell/ClockTimer.h"
#include "shell/PagingView.h"
#include "shell/WindowPane.h"

using namespace fixture;

namespace {

class MainWindowPanesTest : public MainWindowTest {};

} // namespace

TEST_F(MainWindowPanesTest, TheScheduleClockRunsOnlyWhileItsPaneIsUpAndTicksWhenItComesBack) {
    MainWindowController& controller = open();
    controller.switchToPane(MainWindowPane::schedule);
    EXPECT_EQ(clockTimer().clockUpdateInterval(), 1);
    EXPECT_TRUE(controller.schedulePagingView->visible());
    EXPECT_EQ(controller.currentPane, controller.schedulePane);
    controller.switchToPane(MainWindowPane::info);
    EXPECT_EQ(clockTimer().clockUpdateInterval(), 60);
    EXPECT_FALSE(controller.schedulePagingView->visible());
    EXPECT_EQ(controller.currentPane, controller.infoPane);
    // Blanking the field shows that the return itself fills in the time: the text is checked
    // straight after the switch, with no wait for a tick.
    controller.timeField->setStringValue("");
    controller.switchToPane(MainWindowPane::schedule);
    EXPECT_EQ(clockTimer().clockUpdateInterval(), 1);
    EXPECT_FALSE(controller.timeField->stringValue().empty());
    // Leaving the schedule puts the clock back to its long interval before the test ends.
    controller.switchToPane(MainWindowPane::info);
}

TEST_F(MainWindowPanesTest, ThePaneControlSwitchesAndTheHeaderFollowsThePaneAndTheRink) {
    MainWindowController& controller = open();
    // Segment numbers have to equal the MainWindowPane values, because selectPane turns the
    // selected segment into a pane.
    controller.paneControl->setSelectedSegment(int(MainWindowPane::documents));
    controller.selectPane();
    EXPECT_EQ(controller.currentPaneKind(), MainWindowPane::documents);
    EXPECT_TRUE(controller.gotoNowButton->isHidden());
    // Without a rink the header hides what the pane would show.
    EXPECT_TRUE(controller.gotoPrevButton->isHidden());
    EXPECT_TRUE(controller.documentSlider->isHidden());

    controller.switchToPane(MainWindowPane::info);
    EXPECT_TRUE(controller.visitWebsiteButton->isHidden());
    EXPECT_TRUE(controller.locateOnMapButton->isHidden());
    // Setting a rink brings both buttons back on the pane already shown, without another switch.
    controller.setCurrentRink(model->rinkInfo(12));
    EXPECT_FALSE(controller.visitWebsiteButton->isHidden());
    EXPECT_FALSE(controller.locateOnMapButton->isHidden());

    controller.switchToPane(MainWindowPane::photos);
    EXPECT_EQ(controller.titleLabel->stringValue(), "Gallery");
    // The rink's photo collection is not there yet: no count, not a count of 0.
    EXPECT_EQ(controller.photoNumberField->stringValue(), "");
    EXPECT_TRUE(controller.backButton->isHidden());

    controller.switchToPane(MainWindowPane::schedule);
    EXPECT_FALSE(controller.gotoNowButton->isHidden());
    EXPECT_FALSE(controller.refreshRinkButton->isHidden());
    // Clearing the rink while the schedule is up has to hide its buttons at once.
    controller.setCurrentRink(nullptr);
    EXPECT_TRUE(controller.gotoNowButton->isHidden());
    EXPECT_TRUE(controller.refreshRinkButton->isHidden());
    controller.switchToPane(MainWindowPane::info);
}
