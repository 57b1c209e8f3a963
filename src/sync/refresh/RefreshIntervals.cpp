/*
 * Turns a refresh state into the moment of the next refresh, and that moment into a timer
 * interval; an error outranks a mismatch, which outranks the normal rhythm.
 */
#include "sync/refresh/RefreshIntervals.h"

#include <algorithm>

namespace {
std::optional<platform::TimeInterval> after(std::optional<platform::TimeInterval> stamp,
                                            platform::TimeInterval interval) {
    if (!stamp) return std::nullopt;
    return *stamp + interval;
}
} // namespace

std::optional<platform::TimeInterval>
nextRefreshTime(const RefreshState& state, const RefreshIntervals& intervals, platform::TimeInterval now) {
    switch (state.errorCode) {
    case ErrorCode::connectionError:
        return after(state.errorTimeStamp, intervals.connectionRetry);
    case ErrorCode::serverError:
    case ErrorCode::invalidData:
        return after(state.errorTimeStamp, intervals.errorRetry);
    case ErrorCode::noError:
        break;
    }
    // A mismatch that follows another falls through to the normal interval; one without a stamp
    // counts from now.
    if (state.mismatchError && !state.prevMismatchError)
        return state.mismatchTimeStamp.value_or(now) + intervals.mismatchRetry;
    return after(state.lastRefreshTimeStamp, intervals.normal);
}

platform::TimeInterval refreshTimerInterval(std::optional<platform::TimeInterval> time,
                                            platform::TimeInterval now, platform::TimeInterval minimum) {
    if (!time) return minimum;
    // A moment already past gives a negative difference, which the minimum replaces: 30 seconds
    // overdue is -30.
    return std::max(*time - now, minimum);
}
