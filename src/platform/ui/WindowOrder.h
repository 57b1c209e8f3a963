#pragma once

#include <vector>

namespace platform {

class Window;

// The application's windows on screen, front to back, and its main window:
// the front-most one that can be main. Qt keeps neither, so windows report
// here when they come to the front (shown or activated) and when they go.
class WindowOrder final {
public:
    static const std::vector<Window*>& ordered();
    static Window* mainWindow();

    // The window is now in front; it becomes main when it can.
    static void orderFront(Window& window);
    // The window left the screen; when it was main, the next window that can
    // be main comes to the front.
    static void remove(Window& window);
};

} // namespace platform
