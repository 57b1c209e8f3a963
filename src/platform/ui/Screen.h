#pragma once

#include "platform/ui/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A display, in screen points with the origin at the top-left of the primary
// display. The visible frame leaves out panels and docks of the desktop.
struct Screen {
    Rect frame;
    Rect visibleFrame;
    // The same display keeps it while connected, also when its frame changes
    // (its connector and serial number).
    std::string identity = {};
    // Device pixels per point: 2 on a high-density display, where images
    // are drawn from their double-size version.
    double backingScaleFactor = 1;

    bool operator==(const Screen&) const = default;

    // Every display, the primary one first; empty without a display.
    static std::vector<Screen> screens();
    // The display that holds the point, else the primary one; none without a display.
    static std::optional<Screen> containing(Point point);
    // The display of the main window, else the primary one; none without a display.
    static std::optional<Screen> mainScreen();
    // Replaces the system's displays (tests, and rules over several
    // displays); none gives the system's back.
    static void setScreens(std::optional<std::vector<Screen>> screens);
};

} // namespace platform
