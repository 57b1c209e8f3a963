/*
 * Turns session times into a day range, and that range into a scale, page height, grid step and
 * scroll position. Sessions off the axis are left out before they can affect the range.
 */
#include "schedule/TimeAxis.h"

#include "sync/dates/TimeText.h"

#include <algorithm>

namespace {

// Two days of 1440 minutes, so that a session may run past midnight.
constexpr std::int64_t lastAxisMinute = 2880;

} // namespace

// An end at exactly 2880 is accepted, a duration of 0 is not.
bool isSessionOnAxis(std::int64_t time, std::int64_t duration) {
    return duration > 0 && time >= 0 && time + duration <= lastAxisMinute;
}

ScheduleItems sessionsOnAxis(const ScheduleItems& items) {
    ScheduleItems onAxis;
    std::copy_if(items.begin(), items.end(), std::back_inserter(onAxis),
                 [](const auto& item) { return isSessionOnAxis(item->time, item->duration); });
    return onAxis;
}

DayRange dayRange(const ScheduleItems& items, DayRange least, int startStep) {
    std::int64_t start = least.startOfDay;
    std::int64_t end = least.endOfDay;
    for (const auto& item : items) {
        if (!isSessionOnAxis(item->time, item->duration)) continue;
        start = std::min(start, item->time);
        end = std::max(end, item->time + item->duration);
    }
    // Integer division cuts down, and adding 29 first makes it round up. With a start step of 60,
    // sessions from 285 and until 1450 give 240 to 1470.
    return {int(start / startStep * startStep), int((end + 29) / 30 * 30)};
}

int TimeAxis::minuteAtY(double y) const {
    // At 1.5 points per minute from top 12 and start 300, y 100 is 58.67 minutes down and gives
    // 358.
    return range.startOfDay + int((y - axisTop) / pointsPerMinute);
}

double fittedPointsPerMinute(double frameHeight, double axisTop, double spaceBelow, DayRange range) {
    // The range must not be empty, since its length is the divisor.
    return (frameHeight - axisTop - spaceBelow) / (range.endOfDay - range.startOfDay);
}

double neededPageHeight(double visibleHeight, bool fitVertically, DayRange range, double axisTop,
                        double spaceBelow) {
    if (fitVertically) return visibleHeight;
    // The range 300 to 1440 takes 1710 points plus the spaces above and below. A taller visible
    // area is still filled.
    return std::max(visibleHeight,
                    (range.endOfDay - range.startOfDay) * scrollingPointsPerMinute + axisTop + spaceBelow);
}

int gridStep(double pointsPerMinute, bool forPrinting) {
    if (forPrinting) return 30;
    // Both limits keep grid lines at least 22.5 points apart: 15 minutes at 1.5 or 30 at 0.75.
    if (pointsPerMinute >= 1.5) return 15;
    if (pointsPerMinute >= 0.75) return 30;
    return 60;
}

std::string gridLabel(int minute) {
    return hoursMinutesString(minute);
}

double scrollTargetY(double t, const TimeAxis& axis, double offset, double visibleHeight) {
    // Minute 600 on an axis from 300 at 1.5, with offset 24 and 400 points visible, gives 450 + 24
    // - 100 = 374. Late times stop where the day's end meets the bottom.
    const double y = (t - axis.range.startOfDay) * axis.pointsPerMinute + offset - visibleHeight / 4;
    if (y < 0) return 0;
    return std::min(y, axis.length() + offset - visibleHeight);
}
