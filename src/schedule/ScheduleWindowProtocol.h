#pragma once

#include "shell/ScheduleViewOption.h"
#include "sync/dates/DayCode.h"

// What a schedule page and the schedule header ask of the main window that shows them.
class ScheduleWindowProtocol {
public:
    virtual ~ScheduleWindowProtocol() = default;

    // The pages fit the day range into their height, or scroll at a fixed scale.
    virtual bool fitVertically() const = 0;
    // The schedule text size in effect.
    virtual double fontSize() const = 0;
    virtual ScheduleViewOption scheduleViewOption() const = 0;
    // The day clicked in a weekly page; 0 for none.
    virtual DayCode selectedDate() const = 0;
    virtual void setSelectedDate(DayCode date) = 0;
};
