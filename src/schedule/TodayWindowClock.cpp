/*
 * Converts the shared current date into the rink's local day and minute and moves the window along
 * with it. A change of zone runs the same tick as the clock does. Each tick refreshes the texts
 * and the schedule view, then handles a new minute, and last requests a load for a new day.
 */
#include "schedule/TodayWindowController.h"

#include "platform/core/Calendar.h"
#include "platform/ui/Label.h"
#include "schedule/ChimeWindows.h"
#include "schedule/TodayDayBoundary.h"
#include "schedule/TodayScheduleView.h"
#include "shell/ChimeSound.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"
#include "sync/dates/TimeText.h"
#include "sync/records/RinkInfo.h"

void TodayWindowController::setTimeZone() {
    const std::string zoneName = rinkInfoText(&RinkInfo::timeZone).value_or("");
    const platform::TimeZone rinkZone(zoneName);
    timeZone = !zoneName.empty() && rinkZone.isValid() ? rinkZone : platform::TimeZone::defaultZone();
    timeChanged();
}

void TodayWindowController::timeChanged() {
    const platform::DateComponents parts = platform::Calendar::components(::currentDate().load(), timeZone);
    const DayCode calendarDay = makeDayCode(parts.year, parts.month, parts.day);
    const int calendarMinute = parts.hour * 60 + parts.minute;
    timeField->setStringValue(timeOfDayString(calendarMinute));
    dateField->setStringValue(longDateTextWithWeekday(calendarDay));

    // The texts above show calendar time, while everything below uses this moment, which may
    // differ after midnight. The previous day's range is looked up only while no loaded day is at
    // hand.
    const ScheduleMoment moment =
        scheduleMoment(calendarDay, calendarMinute, loadedDate, loadedRange,
                       loadedDate == 0 ? previousDayRange(calendarDay) : std::nullopt);
    todayScheduleView->setCurrentDate(moment.day, moment.minute);

    if (moment.minute != currentTime) {
        if (chosenRink()) {
            const auto next = itemAtTime(moment.minute);
            if (next != currentItem) {
                // The chime compares the old minute and item with the new ones, so currentItem and
                // currentTime are replaced only afterwards.
                if (chimeOption &&
                    sessionChangeChimes(currentTime, moment.minute, currentItem.get(), next.get()) &&
                    isChimingWindow(*this))
                    chimeSound().play();
                currentItem = next;
            }
        }
        currentTime = moment.minute;
    }
    // currentDate starts at 0, so the first tick that yields a day also requests a load.
    if (moment.day == currentDate) return;
    currentDate = moment.day;
    requestLoad();
}
