/*
 * Each function keeps its atomic in a local static, which C++ initialises exactly once even when
 * several threads make the first call together.
 */
#include "sync/dates/ClockGlobals.h"

#include "platform/core/Clock.h"
#include "sync/dates/PretendOffset.h"

std::atomic<platform::TimeInterval>& currentDate() {
    static std::atomic<platform::TimeInterval> value{platform::Clock::now() + pretendOffset.load()};
    return value;
}

std::atomic<DayCode>& currentDay() {
    static std::atomic<DayCode> value{currentDayCode()};
    return value;
}

std::atomic<int>& currentMinuteOfDay() {
    static std::atomic<int> value{minuteOfDayNow()};
    return value;
}
