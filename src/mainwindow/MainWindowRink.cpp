/*
 * Keeps the main window on one rink and on that rink's clock. setCurrentRink saves the venue
 * choices of the old rink, connects the views to the new one and resets the pane state; the
 * notification handlers then refresh what a change touches, most of them after checking that it
 * concerns this rink. timeChanged turns the clock into a schedule day and minute, marks the pages,
 * chimes when the running session changes and moves on at a new day. The sessions it chimes for
 * come from loadData, which runs from a queued notification.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/NoticesView.h"
#include "mainwindow/RinkClock.h"
#include "mainwindow/RinkListView.h"
#include "media/GalleryView.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/ui/Label.h"
#include "schedule/ChimeWindows.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/ScheduleHeaderView.h"
#include "schedule/SchedulePageProtocol.h"
#include "schedule/TimeAxis.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/ChimeSound.h"
#include "shell/ClockFaceDatePicker.h"
#include "shell/ImageDisplayView.h"
#include "shell/NotificationHelpers.h"
#include "shell/PagingView.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"
#include "sync/dates/TimeText.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/ScheduleItem.h"
#include "sync/records/Venue.h"
#include "sync/records/WeeklySchedule.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <mutex>

using platform::Notification;

void MainWindowController::setCurrentRink(const std::shared_ptr<RinkInfo>& rink) {
    // Choosing the rink already shown does nothing, and neither does null when no rink is current.
    if (rink == currentRinkInfo.lock() && (rink || currentRinkInfo.expired())) return;
    // The choices go back into the old rink's data before the members are overwritten below, so
    // they are there again when the user returns to that rink.
    if (const auto old = currentRinkData()) {
        old->setChimeVenueID(chimeVenueID);
        old->setWeeklyVenueID(weeklyChosenVenueID_);
        old->setDailyVenueIDs(dailyChosenVenueIDs_);
    }
    currentRinkInfo = rink;
    DataModel* model = dataModel();
    const auto data = rink && model ? model->rinkData(rink->rinkID) : std::shared_ptr<RinkData>();
    // Set before the calls below, since holdDisplayDateToRinkWeeks and others reach the data
    // through currentRinkData().
    currentRinkData_ = data;
    noticesView->setRinkData(data);
    galleryView->setRinkData(data);
    if (data) {
        // The file is read before the weeks, venue choices and error code are taken from the data.
        data->readMainFile();
        updateNoticeBanner();
        holdDisplayDateToRinkWeeks();
        data->setLastViewed(platform::Clock::now());
        data->checkRefresh();
        // lastWeek is the first day of a week, so weekEnd is needed for the range to take in that
        // week's other days.
        calendarView->setDateRange(data->firstWeek(), weekEnd(data->lastWeek()));
        chimeVenueID = data->chimeVenueID();
        weeklyChosenVenueID_ = data->weeklyVenueID();
        dailyChosenVenueIDs_ = data->dailyVenueIDs();
        showRefreshState(*refreshRinkButton, data->errorCode());
        // Off screen, the pages can wait: switchToPane reloads them when the schedule returns.
        if (currentPaneKind_ == MainWindowPane::schedule) {
            showDateInCalendar(displayDate, true);
            schedulePagingView->reloadPages();
            if (auto* weekly = dynamic_cast<WeeklyScheduleView*>(schedulePagingView->currView()))
                weekly->setSelectedDate(0);
        }
    }
    // Each pane goes back to its collection on its own: an album of the old rink is never shown.
    if (photoViewOption != PhotoViewOption::gallery) showPhotoGallery();
    if (docViewOption == DocViewOption::single) showDocCollection();
    // A new rink starts from the least day range; its pages widen it to its sessions.
    startOfDay = pageLeastRange.startOfDay;
    endOfDay = pageLeastRange.endOfDay;
    // Also runs timeChanged, which works from startOfDay and endOfDay, so the day range has to be
    // reset first.
    updateTimeZone();
    updateInfoPane();
    requestReload();
    updateDescription();
    updatePaneHeader();
}

// Brings displayDate to the nearest day the rink's weeks cover: a day before them becomes the
// first day of the first week, a day after them the last day of the last week. It moves the date
// only; calendar and pages are left to the caller.
void MainWindowController::holdDisplayDateToRinkWeeks() {
    const auto data = currentRinkData();
    if (!data) return;
    const DayCode first = data->firstWeek();
    const DayCode last = weekEnd(data->lastWeek());
    if (displayDate < first)
        displayDate = first;
    else if (displayDate > last)
        displayDate = last;
}

bool MainWindowController::showDateInCalendar(DayCode date, bool animated) {
    const DayCode minimum = calendarView->minimumDate();
    // std::clamp is undefined when the upper bound is below the lower one, so the maximum is
    // raised to the minimum at least.
    const DayCode shown = std::clamp(date, minimum, std::max(minimum, calendarView->maximumDate()));
    // Returns false without touching the calendar when it is already on that day, which includes a
    // date clamped to where it stands.
    if (shown == calendarView->currentDate()) return false;
    calendarView->setCurrentDate(shown);
    calendarView->updateSelection(animated);
    return true;
}

void MainWindowController::updateTimeZone() {
    const auto rink = currentRinkInfo.lock();
    std::string zoneName;
    if (rink) {
        // The zone name is copied under the rink list's lock, and the lock is let go before the
        // fields and the clock are updated.
        std::lock_guard lock(dataModel()->rinkListLock());
        zoneName = rink->timeZone;
    }
    const platform::TimeZone rinkZone(zoneName);
    // A missing or unknown zone name falls back to the default zone of the platform.
    timeZone = !zoneName.empty() && rinkZone.isValid() ? rinkZone : platform::TimeZone::defaultZone();
    clockFace->setTimeZone(timeZone);
    // The abbreviation depends on the moment as well as the zone, since daylight saving time
    // changes it. The leading :: picks the global clock over the member of the same name.
    timeZoneField->setStringValue(timeZone.abbreviation(::currentDate().load()));
    timeChanged();
}

void MainWindowController::requestReload() {
    enqueueNotification({NotificationName::loadData, this, {}, {}});
}

// Today's sessions of the chime venue.
void MainWindowController::loadData(const Notification&) {
    // Emptied first, so that each early return below leaves no sessions and nothing to chime for.
    todayScheduleItems.clear();
    currentItem.reset();
    const auto data = currentRinkData();
    if (chimeVenueID == 0 || !data) return;
    const RinkData::Venues venues = data->venues();
    const auto venue = std::find_if(venues.begin(), venues.end(), [this](const auto& candidate) {
        return candidate->venueID == chimeVenueID;
    });
    if (venue == venues.end()) return;
    // A venue keeps its sessions by week, so the week is found by its first day and then narrowed
    // to today's weekday.
    const auto week = (*venue)->weeklySchedule(weekStart(currentDate));
    if (!week) return;
    if (const auto items = week->items()) {
        const int weekday = dayOfWeek(currentDate);
        std::copy_if(items->begin(), items->end(), std::back_inserter(todayScheduleItems),
                     [weekday](const auto& item) { return item->day == weekday; });
    }
    // Notes the session already running, so that the next tick does not take it for a change.
    currentItem = itemAtTime(currentTime);
}

// Finds the first session that has not ended and returns it if it has begun. This relies on the
// sessions being in order of time, and the end is exclusive. With sessions at 600 for 60 and at
// 700 for 30, minute 630 gives the first; minute 660 skips it, finds the second, which starts
// later, and gives null.
std::shared_ptr<const ScheduleItem> MainWindowController::itemAtTime(std::int64_t minute) const {
    const auto running =
        std::find_if(todayScheduleItems.begin(), todayScheduleItems.end(),
                     [minute](const auto& item) { return item->time + item->duration > minute; });
    if (running == todayScheduleItems.end() || (*running)->time > minute) return nullptr;
    return *running;
}

void MainWindowController::timeChanged(const Notification&) {
    timeChanged();
}

void MainWindowController::dateChanged(const Notification&) {
    timeChanged();
    updatePaneHeader();
}

void MainWindowController::timeChanged() {
    // The tick carries two times: the clock's day and minute go to the text fields, the schedule's
    // day and minute to the pages, the chime and the page turn.
    const RinkClockTick tick =
        rinkClockTick(::currentDate().load(), timeZone, int(startOfDay), int(endOfDay));
    const bool schedule = currentPaneKind_ == MainWindowPane::schedule;
    if (schedule) {
        timeField->setStringValue(timeOfDayString(tick.clockMinute));
        dateField->setStringValue(longDateText(tick.clockDay));
        dayOfWeekField->setStringValue(std::string(weekdayName(dayOfWeek(tick.clockDay))));
    }
    const DayCode day = tick.scheduleDay;
    const std::int64_t minute = tick.scheduleMinute;
    if (schedule)
        for (PagedView* page : schedulePagingView->pagedViews())
            if (auto* shown = dynamic_cast<SchedulePageProtocol*>(page))
                shown->setCurrentDate(day, int(minute));
    // currentTime still holds the minute of the last tick here, so the chime can weigh the old
    // minute and session against the new ones. It is overwritten only after this block.
    if (minute != currentTime && chimeVenueID != 0) {
        const auto next = itemAtTime(minute);
        if (next != currentItem) {
            if (sessionChangeChimes(int(currentTime), int(minute), currentItem.get(), next.get()) &&
                isChimingWindow(*this)) {
                platform::trace("Chime at " + endTimeOfDayString(currentMinuteOfDay().load()) + "\n");
                chimeSound().play();
            }
            // Moves on even when no sound was played, so a change passed over in silence is not
            // taken up again at a later tick.
            currentItem = next;
        }
    }
    currentTime = minute;
    if (day == currentDate) return;
    // Only the page turn waits for the schedule pane: the chime follows the new day on every pane.
    if (schedule) turnPageToDay(day);
    currentDate = day;
    // The day's sessions have to be built again for the new weekday.
    requestReload();
}

void MainWindowController::turnPageToDay(DayCode day) {
    const bool daily = scheduleViewOption_ == ScheduleViewOption::daily;
    // Turns only when the new day directly follows the period shown: a daily page on Tuesday turns
    // when Wednesday begins, a weekly page when the day after its last one does. A user who has
    // paged elsewhere keeps their place.
    if (day != nextDay(daily ? displayDate : weekEnd(displayDate))) return;
    schedulePagingView->gotoNextPage();
    // The current page is looked up after the turn, so it is the new page that scrolls to the
    // present time.
    if (SchedulePageProtocol* page = currentSchedulePage()) page->scrollToTime(page->currentTime());
}

bool MainWindowController::concernsRink(const Notification& notification) const {
    const auto data = currentRinkData();
    return data && notification.object == data.get();
}

// For notifications that carry a rink's ID instead of coming from its data object. One without the
// ID concerns no rink.
bool MainWindowController::concernsRinkID(const Notification& notification) const {
    const auto rink = currentRinkInfo.lock();
    const auto* rinkID = notification.value<std::int64_t>("rinkID");
    return rink && rinkID && *rinkID == rink->rinkID;
}

void MainWindowController::selectionChanged(const Notification& notification) {
    if (notification.object == rinkListView)
        setCurrentRink(rinkListView->selectedRink());
    else if (notification.object == galleryView)
        updatePaneHeader();
}

void MainWindowController::rinkListChanged(const Notification&) {
    updateInfoPane();
    updatePaneHeader();
}

void MainWindowController::rinkInfoChanged(const Notification& notification) {
    if (!concernsRinkID(notification)) return;
    // The zone may be part of what changed, so the clock is set again before the panes are
    // updated.
    updateTimeZone();
    updateInfoPane();
    updatePaneHeader();
}

void MainWindowController::logoChanged(const Notification& notification) {
    if (!concernsRinkID(notification)) return;
    if (currentPaneKind_ == MainWindowPane::schedule) scheduleLogoView->setNeedsDisplay();
    if (currentPaneKind_ == MainWindowPane::info) rinkInfoLogoView->setNeedsDisplay();
}

void MainWindowController::venuesChanged(const Notification& notification) {
    if (!concernsRink(notification)) return;
    rebuildVenueButtons();
    // The pages may hold venues the rink no longer has, or none when they were filled before the
    // venues arrived.
    givePagesTheirVenues();
    rebuildChimeMenu();
    scheduleHeaderView->setNeedsDisplay();
}

void MainWindowController::schedulesChanged(const Notification& notification) {
    if (concernsRink(notification)) requestReload();
}

void MainWindowController::weeklyScheduleChanged(const Notification& notification) {
    const auto* weekOf = notification.value<std::uint32_t>("weekOf");
    // weekOf is the first day of the changed week. Today's sessions are rebuilt only if today lies
    // in that week; a change to next week leaves them alone.
    if (concernsRink(notification) && weekOf && *weekOf <= currentDate && currentDate <= weekEnd(*weekOf))
        requestReload();
}

void MainWindowController::dateRangeChanged(const Notification& notification) {
    if (!concernsRink(notification)) return;
    const auto data = currentRinkData();
    // The new range may leave displayDate outside it, so the date is held first; the calendar and
    // the pages then work from a date within the range.
    holdDisplayDateToRinkWeeks();
    calendarView->setDateRange(data->firstWeek(), weekEnd(data->lastWeek()));
    showDateInCalendar(displayDate, true);
    if (currentPaneKind_ != MainWindowPane::schedule) return;
    schedulePagingView->reloadPages();
    updateDescription();
    updatePaneHeader();
}
