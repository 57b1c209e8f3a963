#pragma once

#include "sync/records/WeeklySchedule.h"

#include <cstdint>
#include <string>

// The vertical axis of minutes of the day that the schedule views share. Minutes after midnight
// count on from 1440.

struct DayRange {
    int startOfDay = 300;
    int endOfDay = 1440;
    bool operator==(const DayRange&) const = default;
};

// The least ranges: the weekly and daily pages cut their start to the hour, the today view to 30
// minutes.
inline constexpr DayRange pageLeastRange{300, 1440};
inline constexpr int pageStartStep = 60;
inline constexpr DayRange todayLeastRange{480, 1200};
inline constexpr int todayStartStep = 30;

// The scale of a page that scrolls instead of fitting its day.
inline constexpr double scrollingPointsPerMinute = 1.5;

// Whether a session can stand on the axis: it starts and ends within the two days 0 to 2880 and
// lasts a positive time. Session times come from the server; one stray value would otherwise
// stretch every page of a pager to tens of thousands of points.
bool isSessionOnAxis(std::int64_t time, std::int64_t duration);

// The sessions that can stand on the axis, in their order.
ScheduleItems sessionsOnAxis(const ScheduleItems& items);

// The least range widened to the sessions on the axis, its start cut down to a multiple of
// `startStep` and its end rounded up to a multiple of 30.
DayRange dayRange(const ScheduleItems& items, DayRange least, int startStep);

// Where the minutes lie: minute m at axisTop + pointsPerMinute x (m - startOfDay).
struct TimeAxis {
    double axisTop = 12;
    DayRange range;
    double pointsPerMinute = scrollingPointsPerMinute;

    double yOfMinute(double minute) const { return axisTop + pointsPerMinute * (minute - range.startOfDay); }
    // The height from startOfDay to endOfDay.
    double length() const { return pointsPerMinute * (range.endOfDay - range.startOfDay); }
    // Whether y lies between the first grid line (included) and the last (excluded).
    bool containsY(double y) const { return y >= axisTop && y < axisTop + length(); }
    // The minute at y, cut toward zero from startOfDay.
    int minuteAtY(double y) const;
};

// The scale that fits the range into the frame's height below the axis top and above the space kept
// below the last line.
double fittedPointsPerMinute(double frameHeight, double axisTop, double spaceBelow, DayRange range);

// The height a page needs for a visible height: that height when it fits its day, else at least
// the whole day at the scrolling scale.
double neededPageHeight(double visibleHeight, bool fitVertically, DayRange range, double axisTop,
                        double spaceBelow);

// Minutes between grid lines: 30 on paper; on screen 15, 30 or 60 by the scale.
int gridStep(double pointsPerMinute, bool forPrinting);

// A grid line's label: the 12-hour time without am or pm ("5:00", "12:00", "1:30").
std::string gridLabel(int minute);

// The scroll position that shows minute t a quarter of the visible height below the top: `offset`
// is the page's own (24 weekly, 27 daily), visibleHeight the height its scroll view shows.
double scrollTargetY(double t, const TimeAxis& axis, double offset, double visibleHeight);
