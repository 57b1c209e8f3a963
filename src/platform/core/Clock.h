#pragma once

#include "platform/core/TimeInterval.h"

#include <optional>

namespace platform {

// The wall clock. Tests fix "now" so that nothing waits for real time.
class Clock final {
public:
    static TimeInterval now();
    // A fixed time that now() answers until cleared with std::nullopt.
    static void setNow(std::optional<TimeInterval> fixed);
};

} // namespace platform
