#pragma once

#include "platform/ui/Size.h"

namespace platform {
class Window;
}

// The dots per inch, across and down, of the screen that shows the window: 72 a point on an
// ordinary display, 144 on a high-density one; 72 x 72 without a window or a display.
platform::Size deviceResolution(const platform::Window* window);
