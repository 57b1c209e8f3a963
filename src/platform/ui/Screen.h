#pragma once

#include "platform/ui/Rect.h"

#include <optional>
#include <vector>

namespace platform {

// A display, in screen points with the origin at the top-left of the primary
// display. The visible frame leaves out panels and docks of the desktop.
struct Screen {
    Rect frame;
    Rect visibleFrame;

    // Every display, the primary one first; empty without a display.
    static std::vector<Screen> screens();
    // The display that holds the point, else the primary one; none without a display.
    static std::optional<Screen> containing(Point point);
};

} // namespace platform
