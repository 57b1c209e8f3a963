/*
 * Keeps the window frame, the two sidebars, the header and the key view order in step. showRinks
 * and showCalendar hold the choice, while rinksVisible and weeklyCalendarVisible tell what has
 * been laid out. The choice has to be set first, because clampWindowFrame derives the minimum
 * width from it. Showing a sidebar remembers how far the window moved and grew, and hiding it
 * hands those amounts back. The two layout methods place controls from their measured sizes.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/MainWindowFrame.h"
#include "mainwindow/RinkListView.h"
#include "media/AlbumView.h"
#include "media/GalleryView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SplitView.h"
#include "platform/ui/Window.h"
#include "shell/ImageDisplayView.h"
#include "shell/WindowPane.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double margin = 8;

platform::Rect visibleFrameOf(const platform::Rect& frame) {
    return MainWindowFrame::visibleFrameFor(frame, platform::Screen::screens());
}

void setX(platform::View& view, double x) {
    view.setFrameOrigin({x, view.frame().y});
}

// Grows to the left, so the right edge stays put: x 200 and width 600 with a dx of 180 become x 20
// and width 780.
void widen(platform::View& view, double dx) {
    const platform::Rect frame = view.frame();
    view.setFrame({frame.x - dx, frame.y, frame.width + dx, frame.height});
}

} // namespace

platform::Rect MainWindowController::clampWindowFrame(const platform::Rect& frame, bool) {
    // A calendar that is switched on takes no part in the minimum width while another pane is
    // shown.
    const bool calendarCounts = currentPaneKind_ == MainWindowPane::schedule && showCalendar;
    const double minimumWidth = MainWindowFrame::minimumWidth(
        showRinks ? rinksSidebarDelta : 0, calendarCounts ? weeklyCalendarSidebarDelta : 0);
    const platform::Rect visible = visibleFrameOf(frame);
    platform::Window& shown = *window();
    // The limits are set again on each call because they depend on the sidebars and on the screen
    // area around the frame.
    shown.setMinSize(MainWindowFrame::minimumSize(minimumWidth, visible));
    shown.setMaxSize({MainWindowFrame::maximumWidth, MainWindowFrame::maximumHeight});
    const platform::Rect clamped = MainWindowFrame::clamped(frame, minimumWidth, visible);
    shown.setFrame(clamped);
    // Returned so that the show methods can compare it with the frame they started from.
    return clamped;
}

void MainWindowController::zoom() {
    const platform::Rect frame = window()->frame();
    const platform::Rect zoomed = MainWindowFrame::zoomed(frame, visibleFrameOf(frame));
    // Goes straight to the window, leaving the size limits as clampWindowFrame last set them.
    if (MainWindowFrame::shouldZoom(frame, zoomed)) window()->setFrame(zoomed);
}

void MainWindowController::toggleShowRinks() {
    // Flipped before the call below, since clampWindowFrame and updateKeyViewLoop both read it.
    showRinks = !showRinks;
    if (showRinks)
        showRinkSidebar();
    else
        hideRinkSidebar();
}

void MainWindowController::toggleShowCalendar() {
    // On other panes the request is dropped and the choice stays unchanged.
    if (currentPaneKind_ != MainWindowPane::schedule) return;
    showCalendar = !showCalendar;
    if (showCalendar)
        showCalendarSidebar();
    else
        hideCalendarSidebar();
}

void MainWindowController::showRinkSidebar() {
    // A second pass would narrow the pane again and overwrite the remembered deltas with those of
    // a window that has already grown.
    if (rinksVisible) return;
    rinksVisible = true;
    const platform::Rect before = window()->frame();
    // The clamp resizes the window and returns the result, so before has to be read first. The
    // difference is kept for hideRinkSidebar.
    const auto deltas = MainWindowFrame::shownSidebarDeltas(before, clampWindowFrame(before, false));
    showRinksDeltaX = deltas.x;
    showRinksDeltaWidth = deltas.width;
    // Read after the clamp, which can resize the pane along with the window. The pane then gives
    // up room on its left and keeps its right edge.
    const platform::Rect pane = currentPane->frame();
    currentPane->setFrame({pane.x + rinksSidebarDelta, pane.y, pane.width - rinksSidebarDelta, pane.height});
    rinkListScroller->setHidden(false);
    refreshMainButton->setHidden(false);
    rinkListView->setEnabled(true);
    updateKeyViewLoop();
}

void MainWindowController::hideRinkSidebar() {
    if (!rinksVisible) return;
    rinksVisible = false;
    const platform::Rect frame = window()->frame();
    const MainWindowFrame::SidebarDeltas deltas{showRinksDeltaX, showRinksDeltaWidth};
    // Cleared once copied, so that the same growth is not handed back twice.
    showRinksDeltaX = showRinksDeltaWidth = 0;
    // The pane takes over the sidebar's room before the window shrinks, the reverse of the order
    // in showRinkSidebar.
    widen(*currentPane, rinksSidebarDelta);
    rinkListScroller->setHidden(true);
    refreshMainButton->setHidden(true);
    clampWindowFrame(MainWindowFrame::hiddenSidebarFrame(frame, deltas), false);
    rinkListView->setEnabled(false);
    updateKeyViewLoop();
}

void MainWindowController::showCalendarSidebar() {
    if (weeklyCalendarVisible) return;
    weeklyCalendarVisible = true;
    calendarView->setEnabled(true);
    const platform::Rect before = window()->frame();
    const auto deltas = MainWindowFrame::shownSidebarDeltas(before, clampWindowFrame(before, false));
    showWeeklyCalendarDeltaX = deltas.x;
    showWeeklyCalendarDeltaWidth = deltas.width;
    calendarView->scrollToCurrentDate(false);
    const platform::Rect split = scheduleSplitView->frame();
    // Worked out from the pane's width, not from the old split width, so nothing adds up over
    // repeated toggles. With a pane of 1000, a split at 150 and a sidebar of 180 the width is 1000
    // - 150 - 8 - 180 = 662; hiding gives 842.
    scheduleSplitView->setFrameSize(
        {schedulePane->frame().width - split.x - margin - weeklyCalendarSidebarDelta, split.height});
    calendarScrollView->setHidden(false);
}

void MainWindowController::hideCalendarSidebar() {
    if (!weeklyCalendarVisible) return;
    weeklyCalendarVisible = false;
    calendarView->setEnabled(false);
    const platform::Rect frame = window()->frame();
    const MainWindowFrame::SidebarDeltas deltas{showWeeklyCalendarDeltaX, showWeeklyCalendarDeltaWidth};
    // Cleared for the same reason as in hideRinkSidebar.
    showWeeklyCalendarDeltaX = showWeeklyCalendarDeltaWidth = 0;
    const platform::Rect split = scheduleSplitView->frame();
    scheduleSplitView->setFrameSize({schedulePane->frame().width - split.x - margin, split.height});
    calendarScrollView->setHidden(true);
    clampWindowFrame(MainWindowFrame::hiddenSidebarFrame(frame, deltas), false);
}

// Works inward from both ends: right moves left past each control placed, and the pane control
// gets what remains between. The buttons are fitted first because the positions depend on their
// widths.
void MainWindowController::layoutHeader() {
    const platform::Rect header = showRinksButton->superview()->frame();
    showRinksButton->sizeToFit();
    showCalendarButton->sizeToFit();
    const double left = header.x + margin;
    setX(*showRinksButton, left);
    double right = header.x + header.width - margin;
    if (currentPaneKind_ == MainWindowPane::schedule) {
        setX(*showCalendarButton, right - showCalendarButton->frame().width);
        right = showCalendarButton->frame().x - 16;
    }
    if (currentPaneKind_ == MainWindowPane::schedule || currentPaneKind_ == MainWindowPane::photos ||
        currentPaneKind_ == MainWindowPane::documents) {
        const platform::Rect next = gotoNextButton->frame();
        setX(*gotoNextButton, right - next.width);
        // The previous button takes its size and height from the next button and touches its left
        // edge.
        gotoPrevButton->setFrame({gotoNextButton->frame().x - next.width, next.y, next.width, next.height});
        right = gotoPrevButton->frame().x - margin;
        if (currentPaneKind_ == MainWindowPane::schedule) {
            // Taking off 6 less than the button's width turns the 8 point gap before
            // gotoPrevButton into 2.
            right -= gotoNowButton->frame().width - 6;
            setX(*gotoNowButton, right);
            right -= 10;
        }
    }
    paneControl->sizeToFit();
    paneControl->setNeedsDisplay();
    const double control = paneControl->frame().width;
    // In a header 1000 wide at x 0, a control of 300 is centred at 8 + (1000 - 8 - 8 - 300) / 2 =
    // 350. With right at 744 the limit is 744 - 300 - 32 = 412, so 350 stands; with right at 600
    // the limit of 268 wins. The 32 points leave a place for refreshRinkButton after the control.
    const double centred = left + (header.x + header.width - margin - left - control) * 0.5;
    const double beforeRight = right - control - 32;
    const double x = std::min(beforeRight, centred);
    setX(*paneControl, std::floor(x));
    setX(*refreshRinkButton, control + margin + x);
    const double end = left + showRinksButton->frame().width;
    // Halfway between the end of showRinksButton and the start of the pane control.
    setX(*backButton, std::floor(end + (x - end - backButton->frame().width) * 0.5));
}

void MainWindowController::updateKeyViewLoop() {
    platform::Window& shown = *window();
    // Stays null outside the photo pane and for photo options other than gallery and album.
    platform::View* grid = nullptr;
    if (currentPaneKind_ == MainWindowPane::photos && photoViewOption == PhotoViewOption::gallery)
        grid = galleryView;
    if (currentPaneKind_ == MainWindowPane::photos && photoViewOption == PhotoViewOption::album)
        grid = albumView;
    if (!showRinks) {
        rinkListView->setEnabled(false);
        // The focus moves on each call, not just the key order. A null grid leaves no view of this
        // window's own choosing as first responder.
        shown.makeFirstResponder(grid);
        if (grid) grid->setNextKeyView(nullptr);
        return;
    }
    rinkListView->setEnabled(true);
    shown.makeFirstResponder(rinkListView);
    // The list and the grid form a ring of two; without a grid the list's link is cleared.
    rinkListView->setNextKeyView(grid);
    if (grid) grid->setNextKeyView(rinkListView);
}

// In the sidebar's flipped coordinates: the chime label's bottom edge 35 points below the venue
// buttons, then the pop-up, the clock and the item-info field down to 4 points above the
// adjustments.
void MainWindowController::layoutScheduleSidebar() {
    // Views are centred between the left margin and the sidebar's right edge: in a sidebar 200
    // wide, a view of 100 goes to (192 - 100) / 2 + 8 = 54.
    const double inner = scheduleSidebarView->frame().width - margin;
    const auto centre = [inner](platform::View& view) {
        setX(view, (inner - view.frame().width) * 0.5 + margin);
    };
    double widest = 0;
    for (platform::Button* button : venueButtons)
        widest = std::max(widest, button->intrinsicContentSize().width);
    // The buttons share the x of the widest title, so their marks line up instead of being centred
    // one by one.
    for (platform::Button* button : venueButtons)
        setX(*button, std::floor((inner - widest) * 0.5 + margin));

    const double adjustmentsTop = scheduleAdjustmentsView->frame().y;
    const double chimeX = (inner - chimePopUpButton->frame().width) * 0.5 + margin;
    // venueSelectionBottom is set by rebuildVenueButtons just before it calls this method.
    chimeLabel->setFrameOrigin({chimeX, venueSelectionBottom + 35 - chimeLabel->frame().height});
    chimePopUpButton->setFrameOrigin({chimeX, chimeLabel->frame().maxY() + 2});

    const double clockTop = chimePopUpButton->frame().maxY() + 16;
    const double clockBottom = clockTop + clockContainer->frame().height;
    // The clock goes first and the info field gets the rest. With adjustments at 400, a clock
    // ending at 390 fits but leaves no room for the field; one ending at 350 leaves 396 - 366 =
    // 30, enough for the 24 needed. Without room for the clock both are hidden.
    if (clockBottom > adjustmentsTop - 4) {
        clockContainer->setHidden(true);
        itemInfoField->setHidden(true);
    } else {
        clockContainer->setFrameOrigin({clockContainer->frame().x, clockTop});
        centre(*clockContainer);
        clockContainer->setHidden(false);
        const double room = adjustmentsTop - 4 - (clockBottom + 16);
        if (room >= 24) {
            const platform::Rect info = itemInfoField->frame();
            itemInfoField->setFrame({info.x, clockBottom + 16, info.width, room});
            itemInfoField->setHidden(false);
        } else {
            itemInfoField->setHidden(true);
        }
    }
    for (platform::View* view :
         {static_cast<platform::View*>(scheduleLogoView),
          static_cast<platform::View*>(scheduleViewOptionControl), scheduleAdjustmentsView})
        centre(*view);
}
