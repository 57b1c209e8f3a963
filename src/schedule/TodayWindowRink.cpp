/*
 * Follows the chosen rink and venue and loads the sessions of the current day. Choosing a rink
 * leads to selectVenue; that and a change of venues both end in requestLoad, while loadData fills
 * the item list, the day's range, the running session and the views. loadedDate and loadedRange
 * record the last day that was loaded in full. awaitedVenueID keeps a saved venue's ID until the
 * rink has venues to search.
 */
#include "schedule/TodayWindowController.h"

#include "platform/core/Clock.h"
#include "platform/ui/Window.h"
#include "schedule/TodayScheduleView.h"
#include "shell/FirstVenue.h"
#include "shell/ImageDisplayView.h"
#include "sync/master/DataModel.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int rangeStep = 30;

std::shared_ptr<Venue> venueWithID(RinkData& rink, std::int64_t venueID) {
    // Held in a local so that begin and end belong to the same container.
    const RinkData::Venues venues = rink.venues();
    const auto found = std::find_if(venues.begin(), venues.end(),
                                    [venueID](const auto& venue) { return venue->venueID == venueID; });
    return found == venues.end() ? nullptr : *found;
}

// The day's sessions of the venue, in the week's order; none while the week or its sessions are
// not at hand.
std::optional<ScheduleItems> sessionsOfDay(Venue& venue, DayCode day) {
    const auto week = venue.weeklySchedule(weekStart(day));
    const auto items = week ? week->items() : std::nullopt;
    // No value means the day is not known, while an empty list is a known day without sessions.
    // loadData records only the latter as loaded.
    if (!items) return std::nullopt;
    ScheduleItems sessions;
    for (const auto& item : sessionsOnAxis(*items))
        if (item->day == dayOfWeek(day)) sessions.push_back(item);
    return sessions;
}

} // namespace

void TodayWindowController::rinkSelected() {
    std::shared_ptr<Venue> first;
    if (const auto chosen = chosenRink()) {
        // Read before firstVenue is asked, because the rink's venues come with this file.
        chosen->readMainFile();
        chosen->setLastViewed(platform::Clock::now());
        chosen->checkRefresh();
        first = firstVenue(*chosen);
    }
    // A newly chosen rink drops the venue awaited until now, so restoreSettings sets the ID only
    // after calling this.
    awaitedVenueID = 0;
    selectVenue(first);
}

void TodayWindowController::selectVenue(const std::shared_ptr<Venue>& chosen) {
    venue = chosen;
    // Another venue's day counts as none loaded: the next tick finds the day afresh.
    loadedDate = 0;
    requestLoad();
}

void TodayWindowController::venuesChanged() {
    const auto chosen = chosenRink();
    // A venue that is still there is kept. Otherwise the awaited one is taken if the rink has it,
    // else the first.
    if (!chosenVenue()) {
        const auto awaited = awaitedVenueID != 0 ? venueWithID(*chosen, awaitedVenueID) : nullptr;
        venue = awaited ? awaited : firstVenue(*chosen);
        // Once the rink has venues the wait ends, whether or not the awaited one was among them.
        // With an empty list the ID stays for the next change.
        if (!chosen->venues().empty()) awaitedVenueID = 0;
    }
    requestLoad();
}

void TodayWindowController::loadData() {
    // Cleared before the work, so that finding it set at the end means it was set during this
    // load. The day is then not recorded as loaded.
    awaitingData = false;
    todayScheduleItems.clear();
    const auto shown = chosenVenue();
    const auto sessions = shown && currentDate != 0 ? sessionsOfDay(*shown, currentDate) : std::nullopt;
    if (sessions) todayScheduleItems = *sessions;
    const DayRange range = dayRange(todayScheduleItems, pageLeastRange, rangeStep);
    // Also without sessions: a session of the venue shown before would end in a chime.
    currentItem = itemAtTime(currentTime);
    startOfDay = range.startOfDay;
    endOfDay = range.endOfDay;
    todayScheduleView->setChosen(chosenRink(), shown);
    updateInfoText();
    logoView->setNeedsDisplay();
    // The tick is judged by the day loaded before; this one counts once the tick keeps it.
    setTimeZone();
    if (sessions && !awaitingData) {
        loadedDate = currentDate;
        loadedRange = range;
    }
}

// Finds the first session that ends after the minute and checks that it has begun, which relies on
// the items being in time order. With sessions 600 to 660 and 660 to 690, minute 660 gives the
// second and minute 595 gives none.
std::shared_ptr<const ScheduleItem> TodayWindowController::itemAtTime(int minute) const {
    const auto running =
        std::find_if(todayScheduleItems.begin(), todayScheduleItems.end(),
                     [minute](const auto& item) { return item->time + item->duration > minute; });
    if (running == todayScheduleItems.end() || (*running)->time > minute) return nullptr;
    return *running;
}

std::optional<DayRange> TodayWindowController::previousDayRange(DayCode day) const {
    const auto shown = chosenVenue();
    const auto sessions = shown ? sessionsOfDay(*shown, previousDay(day)) : std::nullopt;
    if (!sessions) return std::nullopt;
    // Uses the same least range and step as loadData, so the two days' ranges are comparable.
    return dayRange(*sessions, pageLeastRange, rangeStep);
}

std::optional<std::string> TodayWindowController::rinkInfoText(std::string RinkInfo::*field) const {
    const auto chosen = chosenRink();
    const auto info = chosen ? chosen->rinkInfo() : nullptr;
    if (!info) return std::nullopt;
    const DataModel* model = dataModel();
    // Starts out holding no mutex and takes one only if there is a model. The text is copied into
    // the result before the lock is released.
    std::unique_lock<std::recursive_mutex> lock;
    if (model) lock = std::unique_lock(model->rinkListLock());
    return (*info).*field;
}
