#pragma once

#include <functional>

namespace support {

// Runs the main thread's event loop until the condition holds or the safety
// limit (in real milliseconds) passes; answers whether the condition held.
bool runLoopUntil(const std::function<bool()>& condition, int limitMs = 5000);

// Delivers everything already queued for the main thread.
void drainMainThread();

} // namespace support
