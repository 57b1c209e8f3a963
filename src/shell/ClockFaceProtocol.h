#pragma once

#include "platform/core/TimeInterval.h"

// A control that shows the clock's time, such as a date picker. Called on the main thread.
class ClockFaceProtocol {
public:
    virtual ~ClockFaceProtocol() = default;
    virtual void setDateValue(platform::TimeInterval date) = 0;
};
