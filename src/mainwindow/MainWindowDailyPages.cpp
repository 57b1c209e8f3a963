/*
 * Fills the daily schedule pages for the screen and for print from the current rink's data, the
 * chosen venues and the displayed date. A page on screen gets its day from displayDate and a
 * paging offset through schedulePageTarget, while the printed page takes displayDate itself. Both
 * ask dailyPageVenues for their venues, so paper and screen follow the same choice.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/SchedulePaging.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/PrintOperation.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/SchedulePageProtocol.h"
#include "shell/PagingView.h"
#include "sync/rink/RinkData.h"

VenueList MainWindowController::dailyPageVenues() const {
    const auto rink = currentRinkData();
    // Without rink data the list is empty, so callers need no check of their own.
    return rink ? chosenVenues(rink->venues(), dailyChosenVenueIDs_) : VenueList();
}

SchedulePageProtocol* MainWindowController::currentSchedulePage() const {
    // Null without a paging view, and also when the view on show does not implement
    // SchedulePageProtocol; headerColumnWidths then falls back to default columns.
    return schedulePagingView ? dynamic_cast<SchedulePageProtocol*>(schedulePagingView->currView()) : nullptr;
}

HeaderColumns MainWindowController::headerColumnWidths() const {
    const SchedulePageProtocol* page = currentSchedulePage();
    return page ? page->headerColumns() : HeaderColumns{};
}

void MainWindowController::fillDailyPage(DailyScheduleView& page, int offset, bool again) {
    page.setRinkData(currentRinkData());
    page.setWindowController(this);
    const DayCode day = schedulePageTarget(ScheduleViewOption::daily, displayDate, offset);
    // A refill sets the venues before the date and then has the page fit its height again. Only a
    // first fill passes the current date and time, the time cut to a whole number.
    if (again) {
        page.setChosenVenues(dailyPageVenues());
        page.setShowingDate(day);
        page.fitVerticallyChanged();
    } else {
        page.setShowingDate(day);
        page.setChosenVenues(dailyPageVenues());
        page.setCurrentDate(currentDate, int(currentTime));
    }
}

// The day on screen, as the weekly print shows the week on screen.
void MainWindowController::printDailySchedule() {
    platform::PrintInfo& info = platform::PrintInfo::sharedPrintInfo();
    const auto page = DailyScheduleView::printPage({info.paperSize(),
                                                    currentRinkData(),
                                                    this,
                                                    displayDate,
                                                    dailyPageVenues(),
                                                    {int(startOfDay), int(endOfDay)}});
    platform::PrintOperation::printOperationWithView(page, info)->runOperationModalForWindow(*window());
}
