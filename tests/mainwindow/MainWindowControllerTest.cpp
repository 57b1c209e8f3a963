#include "mainwindow/MainWindowController.h"

#include "platform/core/NotificationCenter.h"
#include "shell/AppController.h"
#include "shell/NotificationHelpers.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"
#include "sync/notifications/NotificationNames.h"

#include <gtest/gtest.h>

using platform::Value;
using Settings = WindowSettingsProtocol::Settings;

namespace {

Settings newWindowSettings() {
    return {
        {"rinkID", Value::fromInt64(0)},
        {"currentPaneKind", Value::fromInt64(0)},
        {"scheduleViewOption", Value::fromInt64(0)},
        {"fitVertically", Value::fromBool(true)},
        {"galleryViewPhotoHeight", Value::fromDouble(200)},
        {"albumViewPhotoHeight", Value::fromDouble(200)},
        {"previewHeight", Value::fromDouble(200)},
        {"showRinks", Value::fromBool(true)},
        {"showCalendar", Value::fromBool(true)},
    };
}

Settings with(Settings settings, const Settings& changes) {
    for (const auto& [key, value] : changes)
        settings[key] = value;
    return settings;
}

} // namespace

TEST(MainWindowControllerTest, ANewWindowHasNineSettings) {
    MainWindowController controller;
    EXPECT_EQ(controller.windowSettings(), newWindowSettings());
    EXPECT_EQ(controller.className(), "MainWindowController");
}

TEST(MainWindowControllerTest, SavedSettingsAreRestoredByTheirRules) {
    struct Case {
        const char* what;
        Settings saved;
        Settings expected;
    };
    const Case cases[] = {
        {"a pane outside 0 to 4 gives info", {{"currentPaneKind", Value::fromInt64(7)}}, {}},
        {"a negative pane gives info", {{"currentPaneKind", Value::fromInt64(-1)}}, {}},
        {"the photos pane",
         {{"currentPaneKind", Value::fromInt64(3)}},
         {{"currentPaneKind", Value::fromInt64(3)}}},
        {"the daily schedule",
         {{"scheduleViewOption", Value::fromInt64(1)}},
         {{"scheduleViewOption", Value::fromInt64(1)}}},
        {"an unknown schedule option is ignored", {{"scheduleViewOption", Value::fromInt64(5)}}, {}},
        {"the older weekly sizes",
         {{"fontSizeFit", Value::fromDouble(11.5)}, {"fontSizeScroll", Value::fromInt64(15)}},
         {{"weeklyFontSizeFit", Value::fromDouble(11.5)}, {"weeklyFontSizeScroll", Value::fromDouble(15)}}},
        {"the newer weekly size wins",
         {{"fontSizeFit", Value::fromDouble(11.5)}, {"weeklyFontSizeFit", Value::fromDouble(13)}},
         {{"weeklyFontSizeFit", Value::fromDouble(13)}}},
        {"daily sizes",
         {{"dailyFontSizeMultiScroll", Value::fromDouble(10)}},
         {{"dailyFontSizeMultiScroll", Value::fromDouble(10)}}},
        {"a rink with its sidebar hidden",
         {{"rinkID", Value::fromInt64(12)}, {"showRinks", Value::fromBool(false)}},
         {{"rinkID", Value::fromInt64(12)}, {"showRinks", Value::fromBool(false)}}},
        {"without a rink the rink list shows", {{"showRinks", Value::fromBool(false)}}, {}},
        {"values of another type are passed over",
         {{"fitVertically", Value::fromInt64(0)},
          {"previewHeight", Value::fromString("tall")},
          {"showCalendar", Value::fromBool(false)}},
         {{"showCalendar", Value::fromBool(false)}}},
        {"the registry's keys are passed over",
         {{"frame", Value::fromString("1 2 3 4")},
          {"className", Value::fromString("MainWindowController")},
          {"galleryViewPhotoHeight", Value::fromDouble(150)}},
         {{"galleryViewPhotoHeight", Value::fromDouble(150)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowController controller;
        controller.restoreSettings(c.saved);
        EXPECT_EQ(controller.windowSettings(), with(newWindowSettings(), c.expected));
    }
}

TEST(MainWindowControllerTest, ClosingHandsTheSettingsAndFrameToTheRegistry) {
    registerMainWindowLayout();
    support::TemporaryFolder folder;
    AppServices services;
    AppController app(folder.path(), services);
    auto controller = std::make_shared<MainWindowController>();
    app.addWindowController(controller, std::nullopt, true);
    controller->showWindow();
    controller->currentPaneKind = MainWindowPane::notices;

    observersLog().clear();
    platform::NotificationCenter::defaultCenter().post(NotificationName::checkObservers);
    ASSERT_EQ(observersLog().size(), 1u);
    EXPECT_EQ(observersLog()[0].text, "   MainWindowController");

    controller->window()->performClose();
    EXPECT_TRUE(app.windowControllers().empty());
    const Settings* stored = app.windowSettings().find("MainWindowController")->second.asDictionary();
    EXPECT_EQ(*stored, with(controller->windowSettings(),
                            {{"frame", Value::fromString(controller->window()->stringWithSavedFrame())}}));
    EXPECT_EQ(stored->find("currentPaneKind")->second, Value::fromInt64(2));
    support::drainMainThread();
}
