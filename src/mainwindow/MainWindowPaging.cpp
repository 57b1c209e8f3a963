#include "mainwindow/MainWindowController.h"

#include "media/PhotoView.h"
#include "platform/ui/Layouts.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/PagingView.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void unknownPager() {
    std::fprintf(stderr, "Fatal error: a pager the main window does not own\n");
    std::abort();
}

} // namespace

std::shared_ptr<PagedView> MainWindowController::newPagedViewForPagingView(PagingView& pager) {
    if (&pager == photoPagingView) return std::make_shared<PhotoView>(pager.frame());
    if (&pager != schedulePagingView) unknownPager();
    if (scheduleViewOption_ == ScheduleViewOption::daily)
        return std::make_shared<DailyScheduleView>(pager.frame());
    return std::make_shared<WeeklyScheduleView>(pager.frame());
}

void MainWindowController::loadView(PagedView& page, PagingView& pager, int offset) {
    reloadView(page, pager, offset);
}

void MainWindowController::reloadView(PagedView& page, PagingView& pager, int) {
    if (&pager == photoPagingView) static_cast<PhotoView&>(page).setWindowController(this);
}

void MainWindowController::pagingViewDidGotoPrevPage(PagingView&) {}
void MainWindowController::pagingViewDidGotoNextPage(PagingView&) {}

// Without a rink or an album there is nothing on either side.
bool MainWindowController::pagesBeforeCurrentForPagingView(PagingView&) {
    return false;
}
bool MainWindowController::pagesAfterCurrentForPagingView(PagingView&) {
    return false;
}

void MainWindowController::openAlbum(const std::shared_ptr<PhotoAlbum>&) {}
void MainWindowController::openPhoto(const std::shared_ptr<Photo>&) {}
void MainWindowController::openDocument(const std::shared_ptr<Doc>&) {}
void MainWindowController::back() {}
