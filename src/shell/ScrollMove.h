#pragma once

#include <optional>

enum class ScrollMode {
    // Just enough to show a band.
    rangeToVisible,
    // A y to the top of the visible area.
    toY,
};

// Where a scroll of a clip view goes: the target y, and the y to jump to first when the scroll is
// animated and the way is long, so that the animation covers only the last stretch.
struct ScrollMove {
    double target = 0;
    std::optional<double> jumpFirst;
    bool operator==(const ScrollMove&) const = default;
};

// The move from `top` (the visible area's y, `visibleHeight` tall) in a document `documentHeight`
// tall, to show the band from y to y + height (`toY`: to put y at the top; height is not used).
// None when nothing is to be done. The target stays inside the document and never goes above 0.
std::optional<ScrollMove> scrollMove(double top, double visibleHeight, double documentHeight, double y,
                                     double height, ScrollMode mode);
