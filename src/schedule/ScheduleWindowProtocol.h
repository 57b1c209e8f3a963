#pragma once

#include "shell/ScheduleViewOption.h"
#include "sync/dates/DayCode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PagingView;
class RinkData;

// Where the current schedule page's columns start and how wide one is; a width of 0 without
// columns.
struct HeaderColumns {
    double x0 = 0;
    double columnWidth = 0;
    bool operator==(const HeaderColumns&) const = default;
};

// What a schedule page and the schedule header ask of the main window that shows them.
class ScheduleWindowProtocol {
public:
    virtual ~ScheduleWindowProtocol() = default;

    // The pages fit the day range into their height, or scroll at a fixed scale.
    virtual bool fitVertically() const = 0;
    // The schedule text size in effect.
    virtual double fontSize() const = 0;
    virtual ScheduleViewOption scheduleViewOption() const = 0;
    // None while the window has no rink, or once its store has gone.
    virtual std::shared_ptr<RinkData> currentRinkData() const = 0;
    // The venues of the daily pages, in the order they were chosen.
    virtual const std::vector<std::int64_t>& dailyChosenVenueIDs() const = 0;
    virtual HeaderColumns headerColumnWidths() const = 0;
    // The day clicked in a weekly page; 0 for none.
    virtual DayCode selectedDate() const = 0;
    virtual void setSelectedDate(DayCode date) = 0;

    // The schedule pane's pager; none before the window has loaded.
    virtual PagingView* schedulePager() const = 0;
    // The schedule header titles the current page's columns: it redraws after the page's layout.
    virtual void scheduleHeaderNeedsDisplay() = 0;
    // The item-info field: whether it is shown, and its text.
    virtual bool isItemInfoShown() const = 0;
    virtual void setItemInfo(const std::string& text) = 0;
    // Widens the pages' shared day range to the current page's sessions.
    virtual void syncScheduleDayRange() = 0;
    // Turns the schedule to the day's daily page, with the venue added, at the minute.
    virtual void showDailySchedule(std::int64_t venueID, DayCode date, int minute) = 0;
};
