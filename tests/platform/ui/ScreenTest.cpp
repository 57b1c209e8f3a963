/*
 * Checks the list of displays, first as the system reports it and then as a list set by the test,
 * including which screen a point falls on.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const Screen left{{-1920, 0, 1920, 1080}, {-1920, 0, 1920, 1080}, "DP-1/A", 1};
const Screen middle{{0, 0, 2560, 1440}, {0, 30, 2560, 1410}, "DP-2/B", 2};

class ScreenTest : public testing::Test {
protected:
    // The injected list is static state that would carry over into later tests; an empty optional
    // brings back the system's displays.
    void TearDown() override { Screen::setScreens(std::nullopt); }
};

} // namespace

TEST_F(ScreenTest, TheSystemsDisplaysHaveAnIdentityAndABackingScale) {
    const std::vector<Screen> screens = Screen::screens();
    ASSERT_FALSE(screens.empty());
    const QScreen* primary = QGuiApplication::primaryScreen();
    EXPECT_EQ(screens.front().frame.width, primary->geometry().width());
    EXPECT_EQ(screens.front().backingScaleFactor, primary->devicePixelRatio());
    EXPECT_FALSE(screens.front().identity.empty());
    EXPECT_EQ(Screen::screens().front().identity, screens.front().identity);
}

TEST_F(ScreenTest, AnInjectedListStandsInForTheDisplays) {
    Screen::setScreens(std::vector<Screen>{middle, left});
    EXPECT_EQ(Screen::screens(), (std::vector<Screen>{middle, left}));
    // The first point lies within the left screen's x range of -1920 to 0. The second lies on
    // neither screen and gets the middle one, which is also the main screen.
    EXPECT_EQ(Screen::containing({-100, 500}), left);
    EXPECT_EQ(Screen::containing({5000, 5000}), middle);
    EXPECT_EQ(Screen::mainScreen()->identity, middle.identity);
    EXPECT_EQ(Screen::containing({10, 10})->backingScaleFactor, 2);

    Screen::setScreens(std::vector<Screen>{});
    // With no screens there is nothing to fall back on, so both lookups come back empty.
    EXPECT_FALSE(Screen::containing({0, 0}));
    EXPECT_FALSE(Screen::mainScreen());
}
