/*
 * Sums scroll distances into a fraction of a page, clamped to one side of 0, and rounds it to a
 * whole page at the end.
 */
#include "shell/SwipeTracker.h"

#include <algorithm>

SwipeTracker::SwipeTracker(double minimum, double maximum, double pageWidth)
    : minimum(minimum), maximum(maximum), pageWidth(pageWidth) {}

double SwipeTracker::scrolled(double deltaX) {
    if (pageWidth <= 0) return gestureAmount;
    distance += deltaX;
    if (direction == 0 && distance != 0) direction = distance < 0 ? -1 : 1;
    const double low = direction > 0 ? 0 : minimum;
    const double high = direction < 0 ? 0 : maximum;
    gestureAmount = std::clamp(distance / pageWidth, low, high);
    // Distance past the limit is dropped, so turning back takes effect at once: with width 400 and
    // maximum 1, 500 becomes 400, and a following -40 gives 0.9.
    distance = gestureAmount * pageWidth;
    return gestureAmount;
}

double SwipeTracker::settledAmount() const {
    if (gestureAmount <= -0.5) return -1;
    if (gestureAmount >= 0.5) return 1;
    return 0;
}
