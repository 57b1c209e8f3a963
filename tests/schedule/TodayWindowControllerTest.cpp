#include "schedule/TodayWindowController.h"

#include "shell/AppController.h"
#include "shell/KioskMode.h"
#include "shell/SettingsValues.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Value;
using Settings = WindowSettingsProtocol::Settings;

TEST(TodayWindowControllerTest, TheColourModeComesFromItsKeyOrTheOlderDarkOption) {
    struct Case {
        const char* what;
        Settings saved;
        ColorMode mode;
    };
    const Case cases[] = {
        {"light", {{"colorMode", Value::fromInt64(0)}}, ColorMode::light},
        {"dark", {{"colorMode", Value::fromInt64(1)}}, ColorMode::dark},
        {"the system's", {{"colorMode", Value::fromInt64(2)}}, ColorMode::useSystemPref},
        {"above 2", {{"colorMode", Value::fromInt64(7)}}, ColorMode::useSystemPref},
        {"negative", {{"colorMode", Value::fromInt64(-1)}}, ColorMode::useSystemPref},
        {"the mode before the older option",
         {{"colorMode", Value::fromInt64(0)}, {"darkOption", Value::fromBool(true)}},
         ColorMode::light},
        {"older option dark", {{"darkOption", Value::fromBool(true)}}, ColorMode::dark},
        {"older option off", {{"darkOption", Value::fromBool(false)}}, ColorMode::useSystemPref},
        {"neither", {}, ColorMode::useSystemPref},
        {"a mode that is no number", {{"colorMode", Value::fromString("dark")}}, ColorMode::useSystemPref},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TodayWindowController controller;
        controller.colorMode = ColorMode::dark;
        controller.restoreSettings(c.saved);
        EXPECT_EQ(controller.colorMode, c.mode);
    }
}

TEST(TodayWindowControllerTest, SettingsComeBackAsSavedAndTheVenueNeedsARink) {
    TodayWindowController saved;
    saved.defaultSettings();
    saved.rinkID = 12;
    saved.venueID = 3;
    saved.heightScaleFactor = 2.5;
    saved.scheduleFontSizeFit = 11;
    saved.colorMode = ColorMode::dark;
    Settings settings = saved.windowSettings();
    settings["frame"] = Value::fromString("1 2 3 4");
    settings["className"] = Value::fromString("TodayWindowController");

    TodayWindowController restored;
    restored.restoreSettings(settings);
    EXPECT_EQ(restored.windowSettings(), saved.windowSettings());
    EXPECT_TRUE(restored.fitHeight);
    EXPECT_TRUE(restored.chimeOption);

    TodayWindowController withoutRink;
    withoutRink.restoreSettings({{"rinkID", Value::fromInt64(0)}, {"venueID", Value::fromInt64(3)}});
    EXPECT_EQ(withoutRink.venueID, 0);
}

TEST(TodayWindowControllerTest, SavedSizesAndScalesOutOfRangeComeBackInside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e300;
    struct Case {
        double saved;
        double scale;
        double fitSize;
        double scrollSize;
    };
    for (const Case& c : {Case{2, 2, 9, 9},
                          {nan, 1, 12, 14},
                          {-3, 1, 12, 14},
                          {0, 1, 12, 14},
                          {0.1, 0.5, 9, 9},
                          {huge, 4, 36, 36},
                          {std::numeric_limits<double>::infinity(), 4, 36, 36}}) {
        TodayWindowController restored;
        restored.restoreSettings({{"heightScaleFactor", Value::fromDouble(c.saved)},
                                  {"scheduleFontSizeFit", Value::fromDouble(c.saved)},
                                  {"scheduleFontSizeScroll", Value::fromDouble(c.saved)}});
        EXPECT_EQ(restored.heightScaleFactor, c.scale) << c.saved;
        EXPECT_EQ(restored.scheduleFontSizeFit, c.fitSize) << c.saved;
        EXPECT_EQ(restored.scheduleFontSizeScroll, c.scrollSize) << c.saved;
    }
}

TEST(TodayWindowControllerTest, ClosingInKioskModeKeepsTheStoredFrameOfTheClass) {
    registerTodayWindowLayout();
    support::TemporaryFolder folder;
    AppController app(folder.path(), {});
    // Another window stays open, so that closing the today window brings no main window.
    platform::Window other;
    other.makeKeyAndOrderFront();
    const std::string storedFrame = "300 200 380 480";
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk);
        kioskMode = kiosk;
        app.setWindowSettings(
            {{"TodayWindowController", Value::fromDictionary({{"frame", Value::fromString(storedFrame)}})}});
        auto controller = std::make_shared<TodayWindowController>();
        app.addWindowController(controller, std::nullopt, !kiosk);
        controller->showWindow();
        controller->window()->setFrame({40, 50, 380, 480});
        controller->chimeOption = false;
        controller->window()->performClose();

        const Settings& stored = *app.windowSettings().find("TodayWindowController")->second.asDictionary();
        EXPECT_EQ(*stored.find("frame")->second.asString(), kiosk ? storedFrame : "40 50 380 480");
        EXPECT_EQ(boolSetting(stored, "chimeOption"), false);
    }
    kioskMode = false;
    support::drainMainThread();
}
