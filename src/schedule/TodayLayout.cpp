/*
 * Pure arithmetic behind the today view: minutes become rectangles through the axis, and the free
 * functions turn measured texts, window sizes and saved settings into widths, scales and scroll
 * positions.
 */
#include "schedule/TodayLayout.h"

#include <algorithm>

using platform::Rect;

Rect TodayLayout::band(std::int64_t time, std::int64_t duration) const {
    return {columnsX, axis.yOfMinute(double(time)), columnsWidth(), axis.pointsPerMinute * double(duration)};
}

Rect TodayLayout::markerFrame(int minute, double markerWidth, double markerHeight) const {
    return {columnsX - markerWidth, axis.yOfMinute(minute) - markerHeight / 2,
            columnsWidth() + 2 * markerWidth, markerHeight};
}

bool TodayLayout::showsMarker(int minute, bool forPrinting) const {
    return !forPrinting && minute >= axis.range.startOfDay && minute <= axis.range.endOfDay;
}

double restoredSize(double value, double least, double largest, double fallback) {
    // Written as a negated test so that NaN, for which value > 0 is false, also gets the fallback.
    if (!(value > 0)) return fallback;
    return std::clamp(value, least, largest);
}

double descriptionWidth(double viewWidth, double timeColWidth, double durationColWidth) {
    return std::max(0.0, viewWidth - TodayLayout::columnsX - timeColWidth - durationColWidth -
                             TodayLayout::rightMargin);
}

double timeColumnWidth(double widestText) {
    return std::max(widestText + TodayLayout::columnPadding, TodayLayout::leastTimeColWidth);
}

double durationColumnWidth(double widestText) {
    return std::max(widestText + TodayLayout::columnPadding, TodayLayout::leastDurationColWidth);
}

TodayScale todayScale(double visibleHeight, bool fitHeight, double heightScaleFactor, DayRange range) {
    const double minutes = range.endOfDay - range.startOfDay;
    const double margins = TodayLayout::axisTop + TodayLayout::spaceBelow;
    // At 627 points high, a 600-minute range and margins of 27 give 1 point per minute. The range
    // must not be empty, since its length divides.
    if (fitHeight) return {(visibleHeight - margins) / minutes, visibleHeight};
    return {heightScaleFactor, std::max(visibleHeight, heightScaleFactor * minutes + margins)};
}

double todayScrollTarget(int currentTime, const TimeAxis& axis, double viewHeight, double visibleHeight) {
    const int t = std::clamp(currentTime, axis.range.startOfDay, axis.range.endOfDay);
    const double target = axis.yOfMinute(t) - 0.2 * visibleHeight;
    const double y = std::min(viewHeight - visibleHeight, target);
    // A view shorter than its visible part makes the upper bound negative; this brings the
    // position back to the top.
    return y <= 0 ? 0 : y;
}

// The end minute lies outside a session, so of two back-to-back sessions the later one counts at
// the shared minute.
const ScheduleItem* rowUnderWay(const ScheduleItems& items, int minute) {
    const ScheduleItem* found = nullptr;
    for (const auto& item : items)
        if (item->time <= minute && minute < item->time + item->duration) found = item.get();
    return found;
}
