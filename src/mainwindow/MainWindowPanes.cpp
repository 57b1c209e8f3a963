#include "mainwindow/MainWindowController.h"

#include "platform/ui/SegmentedControl.h"
#include "shell/PagingView.h"
#include "shell/WindowPane.h"

// The pane fills the container; the schedule pane brings its calendar sidebar as the user chose.
void MainWindowController::switchToPane(MainWindowPane pane) {
    currentPaneKind_ = pane;
    const std::shared_ptr<WindowPane> panes[] = {infoPane, schedulePane, noticesPane, photosPane,
                                                 documentsPane};
    const std::shared_ptr<WindowPane>& shown = panes[int(pane)];
    if (currentPane != shown) {
        if (currentPane) currentPane->removeFromSuperview();
        currentPane = shown;
        const platform::Rect container = containerView->bounds();
        const double sidebar = rinksVisible ? rinksSidebarDelta : 0;
        currentPane->setFrame(
            {container.x + sidebar, container.y, container.width - sidebar, container.height});
        containerView->addSubview(currentPane);
    }
    schedulePagingView->setVisible(pane == MainWindowPane::schedule);
    if (pane == MainWindowPane::schedule) {
        if (showCalendar)
            showCalendarSidebar();
        else
            hideCalendarSidebar();
    }
    updateKeyViewLoop();
    layoutHeader();
}

void MainWindowController::setScheduleViewOption(ScheduleViewOption option) {
    scheduleViewOptionControl->setSelectedSegment(int(option));
    if (option == scheduleViewOption_) return;
    scheduleViewOption_ = option;
    schedulePagingView->resetPages();
}
