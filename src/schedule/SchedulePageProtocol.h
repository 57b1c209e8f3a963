#pragma once

#include "platform/ui/Point.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/TimeAxis.h"
#include "sync/dates/DayCode.h"

// What the main window asks of a page of its schedule pager, weekly or daily.
class SchedulePageProtocol {
public:
    virtual ~SchedulePageProtocol() = default;

    // The range the loaded sessions need.
    virtual DayRange dayRange() const = 0;
    // The axis range, which the window shares among its pages.
    virtual DayRange axisRange() const = 0;
    virtual void setAxisRange(DayRange range) = 0;
    // The rink's day and minute.
    virtual int currentTime() const = 0;
    virtual void setCurrentDate(DayCode day, int time) = 0;
    virtual void scrollToTime(double minute) = 0;
    // The item info for a point of the page, or for where the mouse is now.
    virtual void showItemInfo(platform::Point point) = 0;
    virtual void updateItemInfo() = 0;
    // Where the page's columns stand, for the schedule header.
    virtual HeaderColumns headerColumns() const = 0;
};
