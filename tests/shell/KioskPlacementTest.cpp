#include "shell/KioskPlacement.h"

#include <gtest/gtest.h>

using platform::Screen;

namespace {

Screen screenAt(double x, const char* identity) {
    return {{x, 0, 1920, 1200}, {x, 0, 1920, 1200}, identity};
}

// Takes screens one kiosk window after another, as the windows keep their list of taken screens.
std::vector<std::string> takeAll(const std::vector<Screen>& screens, const std::optional<Screen>& main,
                                 int windows) {
    std::vector<Screen> inUse;
    std::vector<std::string> taken;
    for (int i = 0; i < windows; ++i) {
        const auto screen = kioskScreen(screens, main, inUse);
        taken.push_back(screen ? screen->identity : "none");
        if (screen) inUse.push_back(*screen);
    }
    return taken;
}

} // namespace

TEST(KioskPlacement, TheRightMostFreeScreenWithTheMainScreenLast) {
    const Screen left = screenAt(-1920, "left");
    const Screen middle = screenAt(0, "middle");
    const Screen right = screenAt(1920, "right");
    struct Case {
        std::vector<Screen> screens;
        std::optional<Screen> main;
        std::vector<std::string> taken;
    };
    for (const Case& c : {
             // The primary screen first, as the system lists them; the main screen in the middle.
             Case{{middle, left, right}, middle, {"right", "left", "middle", "none"}},
             Case{{right, middle, left}, middle, {"right", "left", "middle", "none"}},
             // The main screen on the right goes last.
             Case{{middle, left, right}, right, {"middle", "left", "right", "none"}},
             // Without a main screen, right to left.
             Case{{middle, left, right}, std::nullopt, {"right", "middle", "left", "none"}},
             // One screen: taken although it is the main screen.
             Case{{middle}, middle, {"middle", "none"}},
             Case{{}, std::nullopt, {"none"}},
             // Screens at the same x: in the reverse of the system's order.
             Case{{screenAt(0, "first"), screenAt(0, "second")}, std::nullopt, {"second", "first", "none"}},
         }) {
        EXPECT_EQ(takeAll(c.screens, c.main, int(c.taken.size())), c.taken) << c.taken.front();
    }
}
