#pragma once

namespace platform {

// The mouse pointer over the application's windows.
class Cursor final {
public:
    // Hides the pointer until the mouse next moves over one of the windows,
    // which shows it again; false shows it at once.
    static void setHiddenUntilMouseMoves(bool hidden);
    static bool isHiddenUntilMouseMoves();
};

} // namespace platform
