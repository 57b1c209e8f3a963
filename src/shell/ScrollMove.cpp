#include "shell/ScrollMove.h"

#include <algorithm>
#include <cmath>

std::optional<ScrollMove> scrollMove(double top, double visibleHeight, double documentHeight, double y,
                                     double height, ScrollMode mode) {
    const double bottom = top + visibleHeight;
    double target = y;
    if (mode == ScrollMode::rangeToVisible) {
        if (top <= y && y + height <= bottom) return std::nullopt;
        // A band that fits ends at the bottom edge; one taller than the visible area starts at the top.
        if (y + height > bottom && visibleHeight > height) target = y + height - visibleHeight;
    }
    // A document shorter than the visible area would give a target above the start.
    target = std::max(0.0, std::min(target, documentHeight - visibleHeight));
    if (target == top) return std::nullopt;

    ScrollMove move{target, std::nullopt};
    const double distance = target - top;
    const double limit = (mode == ScrollMode::toY ? 2.0 : 1.5) * visibleHeight;
    if (std::abs(distance) > limit) move.jumpFirst = distance > 0 ? target - limit : target + limit;
    return move;
}
