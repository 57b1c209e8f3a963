#pragma once

#include "platform/core/Calendar.h"

namespace platform {

// The angles of an analogue clock's hands, in degrees clockwise from twelve o'clock; the hour
// and minute hands move on between their marks.
struct ClockHands {
    double hour = 0;
    double minute = 0;
    double second = 0;

    static ClockHands at(const DateComponents& time) {
        return {(time.hour % 12) * 30.0 + time.minute * 0.5 + time.second / 120.0,
                time.minute * 6.0 + time.second * 0.1, time.second * 6.0};
    }
};

} // namespace platform
