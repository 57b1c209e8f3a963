/*
 * Ranks a copy of the screens, leaving the caller's list as it was, and returns the first one not
 * in use.
 */
#include "shell/KioskPlacement.h"

#include <algorithm>

using platform::Screen;

std::optional<Screen> kioskScreen(const std::vector<Screen>& screens, const std::optional<Screen>& mainScreen,
                                  const std::vector<Screen>& screensInUse) {
    // Right-most first; screens at the same x in the reverse of the system's order.
    std::vector<Screen> order(screens.rbegin(), screens.rend());
    std::stable_sort(order.begin(), order.end(),
                     [](const Screen& a, const Screen& b) { return a.frame.x > b.frame.x; });
    // Moves the main screen to the back and keeps the others in order: x positions 1920, 0 (main),
    // -1280 become 1920, -1280, 0.
    if (order.size() >= 2 && mainScreen)
        if (const auto main = std::find(order.begin(), order.end(), *mainScreen); main != order.end())
            std::rotate(main, main + 1, order.end());
    for (const Screen& screen : order)
        if (std::find(screensInUse.begin(), screensInUse.end(), screen) == screensInUse.end()) return screen;
    return std::nullopt;
}
