/*
 * Holds a value to its range, testing NaN first because std::clamp would pass it through.
 */
#include "mainwindow/SettingRange.h"

#include <algorithm>
#include <cmath>

std::optional<double> SettingRange::clamped(double value) const {
    if (std::isnan(value)) return fallback;
    return std::clamp(value, minimum, maximum);
}
