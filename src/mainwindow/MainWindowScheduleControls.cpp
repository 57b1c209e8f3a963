/*
 * Carries out the schedule pane's controls: the daily or weekly view, fitting to the height, the
 * text size and the item under the mouse. setScheduleViewOption replaces the pages with the other
 * kind, sets the calendar to match and then lets chooseFontSize pick the size. A size is
 * remembered for each mode, which follows from the view, the number of daily venues and the fit.
 * chooseFontSize and setFontSize derive the mode from the same three values, so what one writes
 * the other finds again.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/ScheduleFontSize.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/SegmentedControl.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/ScheduleHeaderView.h"
#include "schedule/SchedulePageProtocol.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/PagingView.h"
#include "sync/dates/ClockGlobals.h"

namespace {

using RememberedSize = std::optional<double> MainWindowController::*;

// The remembered size of each mode, in the order of ScheduleFontSizeMode.
constexpr RememberedSize rememberedSizes[] = {
    &MainWindowController::weeklyFontSizeFit,      &MainWindowController::weeklyFontSizeScroll,
    &MainWindowController::dailyFontSizeSingleFit, &MainWindowController::dailyFontSizeSingleScroll,
    &MainWindowController::dailyFontSizeMultiFit,  &MainWindowController::dailyFontSizeMultiScroll,
};

// Gives a pointer to a member, not a value, so that callers can both read and write the remembered
// size on their own controller.
RememberedSize rememberedSize(ScheduleFontSizeMode mode) {
    return rememberedSizes[std::size_t(mode)];
}

} // namespace

void MainWindowController::wireScheduleControls() {
    scheduleViewOptionControl->setAction([this](platform::SegmentedControl&) { chooseViewOption(); });
    chimePopUpButton->setAction([this](platform::PopUpButton&) { chooseChimeOption(); });
    fitVerticallyCheckbox->setAction([this](platform::Button& sender) { toggleFitHeight(sender); });
    gotoPrevButton->setAction([this](platform::Button&) { prev(); });
    gotoNextButton->setAction([this](platform::Button&) { next(); });
    gotoNowButton->setAction([this](platform::Button&) { gotoNow(); });
}

void MainWindowController::chooseViewOption() {
    const int segment = scheduleViewOptionControl->selectedSegment();
    // The segments must be in the order of ScheduleViewOption. Another number, such as -1 for no
    // selection, is ignored.
    if (segment == 0 || segment == 1) setScheduleViewOption(ScheduleViewOption(segment));
}

void MainWindowController::setScheduleViewOption(ScheduleViewOption option) {
    if (option == scheduleViewOption_) return;
    // A daily page's day, which the weekly page keeps as its selection.
    const auto* shownDay = dynamic_cast<const DailyScheduleView*>(schedulePagingView->currView());
    // Read before the pages are reset. When the current page is not a daily one, the selection is
    // 0 and no day is marked later.
    const DayCode selection = shownDay ? shownDay->showingDate() : 0;
    // Changed before any page is made, because newPagedViewForPagingView picks the kind of page by
    // it.
    scheduleViewOption_ = option;
    scheduleHeaderView->setScheduleViewOption(option);
    scheduleViewOptionControl->setSelectedSegment(int(option));
    if (currentPaneKind_ != MainWindowPane::schedule) {
        // Off screen it is enough to drop the pages of the old kind; switchToPane fills new ones
        // when the schedule returns.
        schedulePagingView->resetPages();
    } else {
        const bool daily = option == ScheduleViewOption::daily;
        rebuildVenueButtons();
        // The reset has to come first: fillPage goes by the page's own type, so a page of the old
        // kind would be filled as that kind again.
        schedulePagingView->resetPages();
        schedulePagingView->reloadPages();
        const PeriodViewOption period = daily ? PeriodViewOption::day : PeriodViewOption::week;
        if (calendarView->periodOption() != period) {
            calendarView->setPeriodOption(period);
            calendarView->updateSelection(true);
        }
        if (daily) {
            // Today when the week shown is this week, else the Sunday of the week shown; the
            // calendar's notification moves displayDate there.
            const DayCode today = currentDay().load();
            const bool thisWeek = weekStart(today) <= displayDate && displayDate <= weekEnd(today);
            showDateInCalendar(thisWeek ? today : weekStart(displayDate), true);
        } else if (selection != 0) {
            if (auto* weekly = dynamic_cast<WeeklyScheduleView*>(schedulePagingView->currView()))
                weekly->setSelectedDate(selection);
        }
        updateDescription();
    }
    // Part of the mode has changed, so another remembered size may apply, whichever pane is on
    // show.
    chooseFontSize();
    updatePaneHeader();
}

void MainWindowController::chooseFontSize() {
    const ScheduleFontSizeMode mode =
        scheduleFontSizeMode(scheduleViewOption_, dailyChosenVenueIDs_.size(), fitVertically_);
    double size = defaultScheduleFontSize;
    // Takes the first mode in the chain that has a remembered size, so a mode never adjusted can
    // borrow from a related one. With none remembered, the default stands.
    for (const ScheduleFontSizeMode candidate : scheduleFontSizeChain(mode))
        if (const auto& remembered = this->*rememberedSize(candidate)) {
            size = *remembered;
            break;
        }
    // An unchanged size spares the pages another reload, which matters after a change of view that
    // has just filled them.
    if (size == fontSize_) return;
    fontSize_ = size;
    // Off screen only fontSize_ changes; the reload in switchToPane brings the pages up to date.
    if (currentPaneKind_ == MainWindowPane::schedule) schedulePagingView->reloadPages();
}

void MainWindowController::setFontSize(double size) {
    const ScheduleFontSizeMode mode =
        scheduleFontSizeMode(scheduleViewOption_, dailyChosenVenueIDs_.size(), fitVertically_);
    // Only the slot of the present mode is written. Other modes keep their own sizes, but one
    // without a size may pick this up through its chain.
    this->*rememberedSize(mode) = size;
    fontSize_ = size;
    schedulePagingView->reloadPages();
}

void MainWindowController::increaseTextSize() {
    // An empty result means there is no further step in that direction, and the size stays as it
    // is.
    if (const auto size = steppedScheduleFontSize(fontSize_, true)) setFontSize(*size);
}

void MainWindowController::decreaseTextSize() {
    if (const auto size = steppedScheduleFontSize(fontSize_, false)) setFontSize(*size);
}

void MainWindowController::toggleFitHeight(platform::Button& sender) {
    if (&sender != fitVerticallyCheckbox) return;
    setFitVertically(sender.state());
    // The fit is part of the mode, so the size is chosen only after the new state is set.
    chooseFontSize();
}

void MainWindowController::mouseMoved(const platform::Event& event) {
    if (currentPaneKind_ != MainWindowPane::schedule) return;
    if (SchedulePageProtocol* page = currentSchedulePage())
        page->showItemInfo(
            schedulePagingView->currView()->convertPointFromView(event.locationInWindow, nullptr));
}
