/*
 * Opens and closes the window's status and options popovers and prints the day. A set popover
 * pointer stands for an open popover: a click on its button then closes it, and the callback
 * passed at opening clears the pointer along with a showing flag. Status popovers come in two
 * kinds, plain and caution, chosen by the data source's error code, and both use statusPopover.
 * Printing works on a view of its own, not on the one in the window.
 */
#include "schedule/TodayWindowController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Popover.h"
#include "platform/ui/PrintOperation.h"
#include "schedule/TodayOptionsPopoverViewController.h"
#include "schedule/TodayScheduleView.h"
#include "shell/RefreshStatusPopover.h"
#include "shell/RefreshStatusViewController.h"
#include "sync/rink/RinkData.h"

namespace {

// Room the printed page keeps around the day: the margins and the header above it.
constexpr double printSideMargin = 72;
constexpr double printTopMargin = 70;
constexpr double printBottomMargin = 35;

} // namespace

void TodayWindowController::showRefreshRinkStatus() {
    // A second click on the button closes its popover and opens nothing.
    if (statusPopover) {
        statusPopover->popover->close();
        return;
    }
    // Without a chosen rink the click opens nothing.
    if (const auto chosen = chosenRink()) showRefreshStatus(chosen, shared(refreshButton));
}

void TodayWindowController::showRefreshStatus(const std::shared_ptr<RinkData>& chosen,
                                              const std::shared_ptr<platform::Button>& button) {
    reopenRefreshStatus(chosen, button);
}

void TodayWindowController::showRefreshPopover(std::shared_ptr<RefreshableProtocol> dataSource,
                                               std::shared_ptr<platform::Button> button) {
    reopenRefreshStatus(std::move(dataSource), std::move(button));
}

void TodayWindowController::reopenRefreshStatus(std::shared_ptr<RefreshableProtocol> dataSource,
                                                std::shared_ptr<platform::Button> button) {
    const bool caution = dataSource->errorCode() != ErrorCode::noError;
    // Each kind has its own flag, so only a second popover of the same kind is turned away here.
    if (caution ? showingCautionPopover : showingRefreshPopover) return;
    // The popover's controller does not own the window: the window closes its popovers before it
    // goes.
    const std::shared_ptr<RefreshDelegateProtocol> delegate(std::shared_ptr<void>(), this);
    // The delegate is built from an empty pointer: it carries the address of this window but
    // counts as no owner. The callback copies caution, so it clears the flag that was set at
    // opening even if the error code has changed since.
    statusPopover =
        showRefreshStatusPopover(delegate, std::move(dataSource), std::move(button), [this, caution] {
            (caution ? showingCautionPopover : showingRefreshPopover) = false;
            statusPopover.reset();
        });
    (caution ? showingCautionPopover : showingRefreshPopover) = true;
}

void TodayWindowController::changeSettings() {
    showOptionsPopover();
}

void TodayWindowController::showOptionsPopover() {
    // As with the status popovers, a second click on the gear closes the popover and opens nothing.
    if (optionsPopover) {
        optionsPopover->popover->close();
        return;
    }
    optionsPopover = showTodayOptionsPopover(*this, *gearButton, [this] {
        showingOptionsPopover = false;
        optionsPopover.reset();
    });
    showingOptionsPopover = true;
}

// Pointers and flags are not touched here; clearing them is left to the callbacks given at
// opening.
void TodayWindowController::closePopovers() {
    if (statusPopover) statusPopover->popover->close();
    if (optionsPopover) optionsPopover->popover->close();
}

void TodayWindowController::printWindow() {
    platform::PrintInfo& info = platform::PrintInfo::sharedPrintInfo();
    const platform::Size paper = info.paperSize();
    // The page is the paper less its margins: 612 by 792 points gives 468 by 687. The margins set
    // on info below have to be the same ones, or the page would no longer match the printable
    // area.
    const auto page = std::make_shared<TodayScheduleView>(platform::Rect{
        0, 0, paper.width - 2 * printSideMargin, paper.height - printTopMargin - printBottomMargin});
    // The view is new and knows nothing of the window, so rink, venue, date and time are handed
    // over before it loads.
    page->setChosen(chosenRink(), chosenVenue());
    page->setCurrentDate(currentDate, currentTime);
    page->prepareForPrinting();
    page->loadData();
    page->computeColumnWidths();
    // info refers to the shared object, so these margins remain set after the print.
    info.setLeftMargin(printSideMargin);
    info.setRightMargin(printSideMargin);
    info.setTopMargin(printTopMargin);
    info.setBottomMargin(printBottomMargin);
    platform::PrintOperation::printOperationWithView(page, info)->runOperationModalForWindow(*window());
}
