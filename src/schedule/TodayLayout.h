#pragma once

#include "platform/ui/Rect.h"
#include "schedule/TimeAxis.h"

#include <string>

// Where the today view puts things: three columns from x 45 (time range, description, duration)
// to 30 points short of the right edge, and the time axis from y 15 with 12 points below it.
struct TodayLayout {
    static constexpr double columnsX = 45;
    static constexpr double axisTop = 15;
    static constexpr double spaceBelow = 12;
    static constexpr double rightMargin = 30;
    static constexpr double leastTimeColWidth = 80;
    static constexpr double leastDurationColWidth = 50;
    // Room around a measured column text.
    static constexpr double columnPadding = 16;

    double timeColWidth = leastTimeColWidth;
    double descrColWidth = 0;
    double durationColWidth = leastDurationColWidth;
    TimeAxis axis{axisTop, todayLeastRange, 1};

    double columnsWidth() const { return timeColWidth + descrColWidth + durationColWidth; }
    double descrX() const { return columnsX + timeColWidth; }
    double durationX() const { return descrX() + descrColWidth; }
    // A session's band: its top at its start, as high as it lasts, across the three columns.
    platform::Rect band(std::int64_t time, std::int64_t duration) const;
    // The marker's frame for a minute, with the arrowheads outside the columns.
    platform::Rect markerFrame(int minute, double markerWidth, double markerHeight) const;
    // Whether the marker shows a minute: inside the range and not on paper.
    bool showsMarker(int minute, bool forPrinting) const;
};

// The text sizes that the size buttons reach, and the range of the scale slider in points per
// minute.
inline constexpr double smallestTodayTextSize = 9;
inline constexpr double largestTodayTextSize = 36;
inline constexpr double leastHeightScale = 0.5;
inline constexpr double largestHeightScale = 4;

// A saved size or scale brought into its range; the fallback for no number or one not above zero.
double restoredSize(double value, double least, double largest, double fallback);

// The description column takes what the other two leave of the width; never less than nothing, so
// that a narrow window draws no band backwards.
double descriptionWidth(double viewWidth, double timeColWidth, double durationColWidth);

// A column's width for its widest measured text.
double timeColumnWidth(double widestText);
double durationColumnWidth(double widestText);

// The view's scale and height for the visible size: fitted into the height, or heightScaleFactor
// points per minute and at least the whole range high.
struct TodayScale {
    double pointsPerMinute;
    double height;
    bool operator==(const TodayScale&) const = default;
};
TodayScale todayScale(double visibleHeight, bool fitHeight, double heightScaleFactor, DayRange range);

// The scroll position that shows the current minute, clamped to the range, a fifth of the visible
// height below the top.
double todayScrollTarget(int currentTime, const TimeAxis& axis, double viewHeight, double visibleHeight);

// The last of the sessions that contains the minute; none when no session does.
const ScheduleItem* rowUnderWay(const ScheduleItems& items, int minute);
