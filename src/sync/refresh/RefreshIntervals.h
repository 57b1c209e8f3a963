#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/refresh/RefreshState.h"

#include <optional>

// The retry rule of a data source: when its next refresh is due, as a pure
// function of its refresh state and its own constants.
struct RefreshIntervals {
    platform::TimeInterval normal;          // after the last refresh without error
    platform::TimeInterval connectionRetry; // after a connection error
    platform::TimeInterval errorRetry;      // after a server error or invalid data
    platform::TimeInterval mismatchRetry;   // after a date mismatch the previous refresh did not have
    platform::TimeInterval minimum;         // the shortest timer interval
};

// The time of the next refresh; none when the time stamp it counts from is missing.
std::optional<platform::TimeInterval>
nextRefreshTime(const RefreshState& state, const RefreshIntervals& intervals, platform::TimeInterval now);

// Seconds from now to the time, at least the minimum; the minimum when there is no time.
platform::TimeInterval refreshTimerInterval(std::optional<platform::TimeInterval> time,
                                            platform::TimeInterval now, platform::TimeInterval minimum);
