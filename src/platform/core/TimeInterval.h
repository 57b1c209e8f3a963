#pragma once

namespace platform {

// Seconds since 2001-01-01 00:00 UTC, the time base of every file and record.
using TimeInterval = double;

// Seconds from the Unix epoch to the 2001 reference date.
inline constexpr long long unixToReferenceSeconds = 978307200;

} // namespace platform
