#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"
#include "sync/dates/DayCode.h"
#include "sync/records/ValueTypes.h"

// The calendar sidebar of the schedule pane: a strip of months in which a day, or the week or
// month around it, is chosen.
class CalendarView final : public platform::View, platform::InstanceCounted<CalendarView> {
public:
    using View::View;
    ~CalendarView() override;

    PeriodViewOption periodOption() const { return period; }
    void setPeriodOption(PeriodViewOption option) { period = option; }
    DayCode currentDate() const { return current; }
    void setCurrentDate(DayCode date) { current = date; }
    DayCode minimumDate() const { return minimum; }
    DayCode maximumDate() const { return maximum; }
    // The days that can be chosen.
    void setDateRange(DayCode minimumDate, DayCode maximumDate);
    // Shows the chosen period of the current date.
    void updateSelection(bool animated);
    void scrollToCurrentDate(bool animated);
    bool isEnabled() const { return enabled; }
    void setEnabled(bool isEnabled) { enabled = isEnabled; }
    void close();

private:
    PeriodViewOption period = PeriodViewOption::day;
    DayCode current = 0;
    DayCode minimum = 0;
    DayCode maximum = 0;
    bool enabled = true;
};
