/*
 * Fills, turns and prints the pages of the main window's two pagers, one for photos and one for
 * the schedule. The pager callbacks tell the two apart by address and abort on a pager that is
 * neither. Page content is worked out from photoIndex or displayDate plus the page's offset, so a
 * turn has to move that value before a later fill can be right. Schedule pages also share one time
 * axis, held in startOfDay and endOfDay, which syncScheduleDayRange widens to suit the current
 * page.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/SchedulePaging.h"
#include "media/PhotoView.h"
#include "platform/core/Timer.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/PrintOperation.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/SchedulePageProtocol.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/PagingView.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void unknownPager() {
    std::fprintf(stderr, "Fatal error: a pager the main window does not own\n");
    std::abort();
}

// The item info waits for the pages to settle after a load or a turn.
constexpr double itemInfoDelay = 0.5;
constexpr double documentPrintMargin = 30;
// The schedule's paper margins: the page is the paper less 50 x 105 points.
constexpr double schedulePrintLeft = 20;
// Left and right add up to the 50, top and bottom to the 105: a paper of 612 x 792 leaves a page
// of 562 x 687.
constexpr double schedulePrintRight = 30;
constexpr double schedulePrintTop = 70;
constexpr double schedulePrintBottom = 35;

} // namespace

// The kind of schedule page is settled here, when the page is made. Pages made before a change of
// scheduleViewOption_ keep their old kind, which is why setScheduleViewOption resets the pager
// after it.
std::shared_ptr<PagedView> MainWindowController::newPagedViewForPagingView(PagingView& pager) {
    if (&pager == photoPagingView) return std::make_shared<PhotoView>(pager.frame());
    if (&pager != schedulePagingView) unknownPager();
    if (scheduleViewOption_ == ScheduleViewOption::daily)
        return std::make_shared<DailyScheduleView>(pager.frame());
    return std::make_shared<WeeklyScheduleView>(pager.frame());
}

void MainWindowController::loadView(PagedView& page, PagingView& pager, int offset) {
    fillPage(page, pager, offset, false);
}

void MainWindowController::reloadView(PagedView& page, PagingView& pager, int offset) {
    fillPage(page, pager, offset, true);
}

// The flag again is true for a reload. Photo pages are filled the same way in both cases, so it is
// not passed on to them; daily and weekly pages get it because their two cases differ.
void MainWindowController::fillPage(PagedView& page, PagingView& pager, int offset, bool again) {
    if (&pager == photoPagingView) return fillPhotoPage(static_cast<PhotoView&>(page), offset);
    if (&pager != schedulePagingView) unknownPager();
    // Offset 0 is the current page. Filling a neighbour does not ask for item info.
    if (offset == 0) requestItemInfo();
    if (auto* daily = dynamic_cast<DailyScheduleView*>(&page)) return fillDailyPage(*daily, offset, again);
    auto* weekly = dynamic_cast<WeeklyScheduleView*>(&page);
    if (!weekly) return;
    weekly->setChosenRink(currentRinkData());
    weekly->setWindowController(this);
    // The page's week is counted from displayDate, not from the week the page held before, so a
    // page can be used again at another offset.
    const DayCode week = schedulePageTarget(ScheduleViewOption::weekly, displayDate, offset);
    // The order differs on purpose: a reload sets the venue before the week, a first load the week
    // before the venue. Only a first load passes the day and minute, since timeChanged hands them
    // to the pages the pager already holds.
    if (again) {
        weekly->setChosenVenueID(weeklyChosenVenueID_);
        weekly->showWeek(week);
        weekly->fitVerticallyChanged();
    } else {
        weekly->showWeek(week);
        weekly->setChosenVenueID(weeklyChosenVenueID_);
        weekly->setCurrentDate(currentDate, int(currentTime));
    }
}

void MainWindowController::fillPhotoPage(PhotoView& page, int offset) {
    // Signed arithmetic lets the page before the first photo come out as -1, which the test below
    // turns away. In an unsigned type it would wrap to a huge index.
    const std::int64_t index = photoIndex + offset;
    std::shared_ptr<Photo> photo;
    if (currentAlbum && index >= 0 && index < std::int64_t(currentAlbum->photoIDs.size()))
        if (const auto rink = std::dynamic_pointer_cast<RinkData>(currentAlbum->rinkData.lock()))
            photo = rink->photoForID(currentAlbum->photoIDs[std::size_t(index)]);
    page.setWindowController(this);
    page.setCurrentPhoto(std::move(photo));
}

void MainWindowController::pagingViewDidGotoPrevPage(PagingView& pager) {
    didTurn(pager, false);
}

void MainWindowController::pagingViewDidGotoNextPage(PagingView& pager) {
    didTurn(pager, true);
}

// Runs after the pager has moved, and brings the controller's own position in line with it. For
// the schedule, displayDate moves first because the calendar, the header and the day range are all
// brought up to date from the new position.
void MainWindowController::didTurn(PagingView& pager, bool forward) {
    if (&pager == photoPagingView) {
        photoIndex += forward ? 1 : -1;
        return updatePaneHeader();
    }
    if (&pager != schedulePagingView) unknownPager();
    displayDate = turnedDisplayDate(scheduleViewOption_, displayDate, forward);
    showDateInCalendar(displayDate, true);
    updateDescription();
    updatePaneHeader();
    // The page turned to may need a wider axis than the one before it.
    syncScheduleDayRange();
    requestItemInfo();
    if (scheduleViewOption_ == ScheduleViewOption::weekly) clearWeeklySelections();
}

void MainWindowController::clearWeeklySelections() {
    // Goes through every page the pager holds, not just the current one, so no selection is left
    // on a neighbour; 0 stands for no day.
    for (PagedView* page : schedulePagingView->pagedViews())
        if (auto* weekly = dynamic_cast<WeeklyScheduleView*>(page)) weekly->setSelectedDate(0);
}

bool MainWindowController::pagesBeforeCurrentForPagingView(PagingView& pager) {
    return pageExists(pager, false);
}

bool MainWindowController::pagesAfterCurrentForPagingView(PagingView& pager) {
    return pageExists(pager, true);
}

bool MainWindowController::pageExists(PagingView& pager, bool forward) const {
    if (&pager == photoPagingView) {
        if (!forward) return photoIndex > 0;
        // With three photos, index 1 has a next page as 2 < 3, and index 2 has none as 3 < 3
        // fails. An empty album has no next page either.
        return currentAlbum && photoIndex + 1 < std::int64_t(currentAlbum->photoIDs.size());
    }
    if (&pager != schedulePagingView) unknownPager();
    const auto rink = currentRinkData();
    // Without a rink there are no weeks to turn to, so neither direction has a page.
    return rink &&
           schedulePageExists(scheduleViewOption_, displayDate, forward, rink->firstWeek(), rink->lastWeek());
}

void MainWindowController::requestItemInfo() {
    // Requests made while a timer is pending are folded into it. The update comes half a second
    // after the first request of a group, not after the last.
    if (awaitingItemInfo) return;
    awaitingItemInfo = true;
    itemInfoTimer =
        platform::Timer::schedule(itemInfoDelay, false, [this](platform::Timer&) { updateItemInfo(); });
}

void MainWindowController::updateItemInfo() {
    // Clearing the flag first lets a request made during the update start a new timer. The page is
    // looked up only now, so it is the one on show when the timer fires, whichever page asked.
    awaitingItemInfo = false;
    if (SchedulePageProtocol* page = currentSchedulePage()) page->updateItemInfo();
}

// Widens the shared range to what the current page needs and gives it to all pages held, so that
// their axes line up. The range never narrows here; setCurrentRink puts it back to the least
// range. With a shared range of 480 to 1200 and a page that needs 420 to 1140, the result is 420
// to 1200.
void MainWindowController::syncScheduleDayRange() {
    if (currentPaneKind_ != MainWindowPane::schedule) return;
    const SchedulePageProtocol* current = currentSchedulePage();
    if (!current) return;
    const DayRange needed = current->dayRange();
    startOfDay = std::min<std::int64_t>(startOfDay, needed.startOfDay);
    endOfDay = std::max<std::int64_t>(endOfDay, needed.endOfDay);
    const DayRange shared{int(startOfDay), int(endOfDay)};
    bool changed = false;
    for (PagedView* paged : schedulePagingView->pagedViews()) {
        auto* page = dynamic_cast<SchedulePageProtocol*>(paged);
        // Pages already on the shared range are passed over, and the layout below runs once, only
        // if some page did change.
        if (!page || page->axisRange() == shared) continue;
        page->setAxisRange(shared);
        changed = true;
    }
    if (changed) schedulePagingView->layoutPages();
}

void MainWindowController::printWindow() {
    // The print info is shared, so margins set for one kind of print are still there for the next.
    // Each branch therefore sets all four.
    platform::PrintInfo& info = platform::PrintInfo::sharedPrintInfo();
    if (currentPaneKind_ == MainWindowPane::documents) {
        // Only a shown document prints.
        if (!currentDocument) return;
        info.setLeftMargin(documentPrintMargin);
        info.setRightMargin(documentPrintMargin);
        info.setTopMargin(documentPrintMargin);
        info.setBottomMargin(documentPrintMargin);
        documentView->printWithInfo(info, true);
        return;
    }
    if (currentPaneKind_ != MainWindowPane::schedule) return;
    info.setLeftMargin(schedulePrintLeft);
    info.setRightMargin(schedulePrintRight);
    info.setTopMargin(schedulePrintTop);
    info.setBottomMargin(schedulePrintBottom);
    if (scheduleViewOption_ == ScheduleViewOption::daily) return printDailySchedule();
    // The printed week is a page of its own, built from the values passed in, so the pages on
    // screen keep their size and selection.
    const auto page = WeeklyScheduleView::printPage({info.paperSize(),
                                                     currentRinkData(),
                                                     this,
                                                     displayDate,
                                                     weeklyChosenVenueID_,
                                                     {int(startOfDay), int(endOfDay)}});
    platform::PrintOperation::printOperationWithView(page, info)->runOperationModalForWindow(*window());
}

// An item without an action is disabled, and any action but printing is enabled. Printing needs a
// rink, and then either the schedule pane or a single document on show; a document still held
// while the collection is up does not enable it.
bool MainWindowController::validateMenuItem(platform::MenuItem& item) {
    if (item.action().empty()) return false;
    if (item.action() != "printWindow") return true;
    if (!currentRinkData()) return false;
    return currentPaneKind_ == MainWindowPane::schedule ||
           (currentPaneKind_ == MainWindowPane::documents && docViewOption == DocViewOption::single &&
            currentDocument);
}
