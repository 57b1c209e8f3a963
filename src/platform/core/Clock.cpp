/*
 * Answers the system time, counted from the reference date, unless a fixed time is stored.
 */
#include "platform/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace platform {

namespace {
// NaN stands for no fixed time, so one atomic holds both states.
std::atomic<double> fixedNow{NAN};
}

TimeInterval Clock::now() {
    const double fixed = fixedNow.load();
    if (!std::isnan(fixed)) return fixed;
    const auto sinceUnix = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceUnix).count() - double(unixToReferenceSeconds);
}

void Clock::setNow(std::optional<TimeInterval> fixed) {
    fixedNow.store(fixed ? *fixed : NAN);
}

} // namespace platform
