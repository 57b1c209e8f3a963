#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/dates/DayCode.h"

#include <atomic>

// The clock's view of the present, written by the clock at its ticks and read from any thread. Each is
// made on its first use from the current time, pretend offset included.

// The clock's current time, offset included: whole seconds from its first tick on; before that
// the moment of its first use, fractions included.
std::atomic<platform::TimeInterval>& currentDate();
// The day of currentDate in the default time zone.
std::atomic<DayCode>& currentDay();
// Hour × 60 + minute of currentDate in the default time zone.
std::atomic<int>& currentMinuteOfDay();
