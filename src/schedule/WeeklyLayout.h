#pragma once

#include "platform/ui/Rect.h"
#include "schedule/TimeAxis.h"
#include "sync/dates/DayCode.h"

#include <optional>

// Where a weekly page puts things: a label column, seven day columns (Sunday first) to the right
// margin, and the time axis from y 12.
struct WeeklyLayout {
    static constexpr double axisTop = 12;
    // The scroll offset of a weekly page (see scrollTargetY).
    static constexpr double scrollOffset = 24;

    bool reducedWidth = false;
    double labelColumnWidth = 48;
    double columnWidth = 0;
    TimeAxis axis;

    // The layout of a frame: reduced below rightMargin + 538 points of width; the day fitted into
    // the height above bottomMargin, or at the scrolling scale.
    static WeeklyLayout forFrame(platform::Size frame, double rightMargin, double bottomMargin,
                                 bool fitVertically, DayRange range);

    double dayX(std::int64_t day) const { return labelColumnWidth + columnWidth * double(day); }
    // The right edge of the day columns.
    double columnsEnd() const { return dayX(7); }
    platform::Rect sessionBox(std::int64_t day, std::int64_t time, std::int64_t duration) const;

    // The day and minute of a point inside the grid (the day columns between the first and the last
    // grid line); none elsewhere.
    struct GridPoint {
        int day;
        int minute;
        bool operator==(const GridPoint&) const = default;
    };
    std::optional<GridPoint> gridPointAt(platform::Point p) const;

    // Today's 7-point frame, the selection's 2-point frame (along the middle of today's frame when
    // the selected day is today) and the overlay on the first `pastDays` days, for a page `height` high.
    platform::Rect todayFrame(int weekday, double height) const;
    platform::Rect selectionFrame(int weekday, double height, bool isToday) const;
    platform::Rect pastOverlay(int pastDays, double height) const;
};

// Whether the day lies in the week from weekOf to lastDateOfWeek.
bool isDayInWeek(DayCode day, DayCode weekOf, DayCode lastDateOfWeek);

// How many days of the week have passed on currentDate: 7 when the week is over, the weekday of
// currentDate inside the week, else 0.
int pastDayCount(DayCode weekOf, DayCode lastDateOfWeek, DayCode currentDate);

// Whether the day lies in the weeks from the one of firstWeek to the one of lastWeek. Also safe
// for codes that are no dates: then no day lies in them.
bool isDayInWeekRange(DayCode day, DayCode firstWeek, DayCode lastWeek);
