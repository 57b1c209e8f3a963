#pragma once

#include "platform/core/TimeInterval.h"

// An object told the clock's time at every tick, on the main thread.
class TimeDelegateProtocol {
public:
    virtual ~TimeDelegateProtocol() = default;
    // now: seconds since the reference date, pretend offset included.
    virtual void updateTimeWithNow(platform::TimeInterval now) = 0;
};
