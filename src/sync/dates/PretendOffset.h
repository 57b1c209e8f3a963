#pragma once

#include <atomic>

// Seconds added to the wall clock by every computation of the current time; 0 is real time.
// Written by the clock window, read from any thread.
inline std::atomic<double> pretendOffset{0.0};
