/*
 * Swaps the pane shown in the main window and tells its content views when they come on and go off
 * screen. switchToPane first sets up the buttons and, for the schedule, the sidebar and pages,
 * then exchanges the views. It hides the content of the old pane, records the new one in
 * currentPaneKind_ and shows the new content. The updates that follow, such as timeChanged, depend
 * on that record and so have to come after it.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/NoticesView.h"
#include "media/AlbumView.h"
#include "media/DocCollectionView.h"
#include "media/GalleryView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "schedule/ScheduleHeaderView.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/ClockFaceDatePicker.h"
#include "shell/ClockTimer.h"
#include "shell/PagingView.h"
#include "shell/WindowPane.h"

void MainWindowController::selectPane() {
    const int segment = paneControl->selectedSegment();
    // A segment number is cast straight to a pane, so the segments must stand in the order of
    // MainWindowPane. A number outside the range, such as -1, changes nothing.
    if (segment >= 0 && segment < mainWindowPaneCount) switchToPane(MainWindowPane(segment));
}

void MainWindowController::switchToPane(MainWindowPane pane) {
    platform::Window* host = window();
    // Indexed by the value of the pane, so the order here has to match MainWindowPane: info,
    // schedule, notices, photos, documents.
    const std::shared_ptr<WindowPane> panes[] = {infoPane, schedulePane, noticesPane, photosPane,
                                                 documentsPane};
    const std::shared_ptr<WindowPane>& shown = panes[int(pane)];
    const bool schedule = pane == MainWindowPane::schedule;
    gotoNowButton->setHidden(!schedule);
    // For the photos pane, the back and turn buttons are left as they are at this point.
    if (pane != MainWindowPane::photos) {
        backButton->setHidden(true);
        gotoPrevButton->setHidden(pane != MainWindowPane::schedule && pane != MainWindowPane::documents);
        gotoNextButton->setHidden(gotoPrevButton->isHidden());
    }
    showCalendarButton->setHidden(true);
    // These events feed mouseMoved, which acts only on the schedule pane, so they are off for the
    // other panes and while the window is not the main one.
    host->setAcceptsMouseMovedEvents(schedule && host->isMainWindow());
    platform::View* focus = nullptr;
    if (pane == MainWindowPane::photos) focus = galleryView;
    if (pane == MainWindowPane::documents && docViewOption == DocViewOption::collection)
        focus = docCollectionView;
    if (schedule) {
        if (showCalendar)
            showCalendarSidebar();
        else
            hideCalendarSidebar();
        showCalendarButton->setHidden(false);
        showDateInCalendar(displayDate, false);
        // A change of rink, week range or font size does not reload the pages while the schedule
        // is off screen. This reload catches up with all of them.
        schedulePagingView->reloadPages();
        if (scheduleViewOption_ == ScheduleViewOption::weekly) clearWeeklySelections();
        selectedDate_ = 0;
        updateDescription();
    }
    if (currentPane != shown) {
        if (currentPane) {
            // The new pane takes over the frame before the old one leaves. On the first switch
            // there is no old pane and the new one keeps its own frame.
            shown->setFrame(currentPane->frame());
            currentPane->removeFromSuperview();
        }
        containerView->addSubview(shown);
    }
    host->makeFirstResponder(focus);
    // Choosing the pane already shown also runs this hide and the show below, so what one of them
    // adds the other must take away, like the clock face.
    setPaneContentVisible(false, currentPaneKind_);
    currentPaneKind_ = pane;
    currentPane = shown;
    setPaneContentVisible(true, pane);
    updateInfoPane();
    updatePaneHeader();
    updateKeyViewLoop();
    if (schedule)
        timeChanged();
    else if (pane != MainWindowPane::documents)
        shown->display();
    layoutHeader();
}

void MainWindowController::setPaneContentVisible(bool visible, MainWindowPane pane) {
    switch (pane) {
    case MainWindowPane::info:
        break;
    case MainWindowPane::notices:
        noticesView->setVisible(visible);
        break;
    case MainWindowPane::schedule:
        schedulePagingView->setVisible(visible);
        if (visible) {
            // The clock face is registered only while the schedule is on show. shared_from_this
            // needs the view to be owned by a shared_ptr already.
            clockTimer().addClockFace(
                std::dynamic_pointer_cast<ClockFaceDatePicker>(clockFace->shared_from_this()));
            const platform::Window* host = window();
            calendarView->setIsMainWindow(host && host->isMainWindow());
        } else {
            clockTimer().removeClockFace(clockFace);
        }
        break;
    case MainWindowPane::photos:
        // Only the view of the current option is told; showPhotoViews keeps the other two off.
        switch (photoViewOption) {
        case PhotoViewOption::gallery:
            galleryView->setVisible(visible);
            break;
        case PhotoViewOption::album:
            albumView->setVisible(visible);
            break;
        case PhotoViewOption::single:
            photoPagingView->setVisible(visible);
            if (visible) photoPagingView->layoutPages();
            break;
        }
        break;
    case MainWindowPane::documents:
        if (docViewOption == DocViewOption::collection) {
            docCollectionView->setVisible(visible);
            break;
        }
        // The document that arrived while another pane was up shows once its pane returns.
        if (visible)
            showCurrentDocument();
        else
            documentView->setHidden(true);
        break;
    }
}

void MainWindowController::back() {
    if (currentPaneKind_ == MainWindowPane::documents) showDocCollection();
    if (currentPaneKind_ == MainWindowPane::photos) backInPhotosPane();
}
