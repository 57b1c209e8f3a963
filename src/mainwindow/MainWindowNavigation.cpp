/*
 * Moves the displayed schedule day and turns pages in the current pane. The calendar, the Today
 * command and a request for one day's schedule each settle on a displayDate, bring the schedule
 * pages in line with it and then refresh the description and the pane header, which depend on the
 * new state.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/ScheduleDescription.h"
#include "mainwindow/SchedulePaging.h"
#include "platform/ui/Label.h"
#include "schedule/SchedulePageProtocol.h"
#include "shell/PagingView.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/rink/RinkData.h"

#include <algorithm>

namespace {

// The day held to the rink's weeks; none without the rink's data.
DayCode clampedToRink(DayCode day, const RinkData* rink) {
    // The result 0 stands for no day; otherwise a day before the first week becomes that week's
    // own day code, and a late one the end of the last week.
    if (!rink) return 0;
    if (day < rink->firstWeek()) return rink->firstWeek();
    return std::min(day, weekEnd(rink->lastWeek()));
}

} // namespace

void MainWindowController::changeCalendarDate(const platform::Notification& notification) {
    if (notification.object != calendarView) return;
    const DayCode date = calendarView->currentDate();
    // Stops a change that came from here: gotoNow and showDailySchedule set displayDate before
    // they move the calendar, so its notification finds nothing to do.
    if (date == displayDate) return;
    // A neighbouring day or week is a page turn; any other date refills all three pages.
    if (date == schedulePageTarget(scheduleViewOption_, displayDate, -1)) {
        schedulePagingView->gotoPrevPage();
    } else if (date == schedulePageTarget(scheduleViewOption_, displayDate, 1)) {
        schedulePagingView->gotoNextPage();
    } else {
        displayDate = date;
        schedulePagingView->reloadPages();
    }
    if (scheduleViewOption_ == ScheduleViewOption::weekly) clearWeeklySelections();
    updateDescription();
    updatePaneHeader();
}

void MainWindowController::prev() {
    switch (currentPaneKind_) {
    case MainWindowPane::documents:
        goToPreviousDocumentPage();
        break;
    case MainWindowPane::photos:
        photoPagingView->gotoPrevPage();
        break;
    case MainWindowPane::schedule:
        schedulePagingView->gotoPrevPage();
        break;
    case MainWindowPane::info:
    case MainWindowPane::notices:
        break;
    }
}

void MainWindowController::next() {
    switch (currentPaneKind_) {
    case MainWindowPane::documents:
        goToNextDocumentPage();
        break;
    case MainWindowPane::photos:
        photoPagingView->gotoNextPage();
        break;
    case MainWindowPane::schedule:
        schedulePagingView->gotoNextPage();
        break;
    case MainWindowPane::info:
    case MainWindowPane::notices:
        break;
    }
}

void MainWindowController::gotoNow() {
    if (currentPaneKind_ == MainWindowPane::schedule) {
        displayDate = clampedToRink(currentDate, currentRinkData().get());
        if (showDateInCalendar(displayDate, true)) schedulePagingView->reloadPages();
        // Scrolls after any reload, so that the page being scrolled is the one for the new day.
        // There may be no current page.
        if (SchedulePageProtocol* page = currentSchedulePage()) page->scrollToTime(page->currentTime());
    }
    updateDescription();
    updatePaneHeader();
}

void MainWindowController::showDailySchedule(std::int64_t venueID, DayCode date, int minute) {
    // Keeps the chosen venues free of duplicates when the same venue is asked for again.
    if (std::ranges::count(dailyChosenVenueIDs_, venueID) == 0) dailyChosenVenueIDs_.push_back(venueID);
    setScheduleViewOption(ScheduleViewOption::daily);
    // A day the calendar does not reach has no pages: the nearest day inside its range.
    const DayCode minimum = calendarView->minimumDate();
    // std::clamp is undefined if the upper bound is below the lower. With a minimum of 100 and a
    // maximum of 0, the upper bound becomes 100 and the day shown is 100.
    displayDate = std::clamp(date, minimum, std::max(minimum, calendarView->maximumDate()));
    if (showDateInCalendar(displayDate, true)) schedulePagingView->reloadPages();
    if (SchedulePageProtocol* page = currentSchedulePage()) page->scrollToTime(minute);
    updateDescription();
    updatePaneHeader();
}

void MainWindowController::updateDescription() {
    descriptionLabel->setStringValue(
        scheduleDescription(scheduleViewOption_, displayDate, currentDay().load()));
}
