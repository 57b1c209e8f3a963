/*
 * Gives tests a window-controller registry to work on and controllers that count the calls they
 * get. open makes a controller, registers it with app and then shows its window, which the layout
 * registered once for the suite builds. When its window closes, a controller removes itself from
 * the registry, and TearDown relies on this to empty it. The controllers hold the registry by
 * reference, so app must still exist when they close.
 */
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/WindowController.h"
#include "shell/LWAppController.h"
#include "shell/SettingsValues.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The layout of the test windows: a titled window at a known frame.
inline const platform::Rect noteLayoutFrame{50, 60, 300, 200};

// A window controller with one setting of its own, "zoom", that closes through the registry.
class NoteWindowController : public platform::WindowController, public WindowSettingsProtocol {
public:
    explicit NoteWindowController(LWAppController& registry)
        : WindowController("NoteWindow"), registry(registry) {}

    Settings windowSettings() const override { return {{"zoom", platform::Value::fromInt64(zoom)}}; }
    void restoreSettings(const Settings& settings) override {
        ++restores;
        // When intSetting finds no value, the present zoom stays, though the restore has been
        // counted.
        if (const auto value = intSetting(settings, "zoom")) zoom = *value;
    }
    void defaultSettings() override {
        ++defaults;
        // 100 differs from the initial 0, so a test can tell defaults that were applied from a
        // controller left untouched.
        zoom = 100;
    }
    bool windowShouldClose(platform::Window&) override { return allowClose; }
    // saveFrame is read at closing time, so a test can change it until then.
    void windowWillClose(platform::Window&) override { registry.removeWindowController(*this, saveFrame); }

    LWAppController& registry;
    std::int64_t zoom = 0;
    int restores = 0;
    int defaults = 0;
    bool saveFrame = true;
    bool allowClose = true;
};

// A controller of another class that keeps no settings of its own.
class PlainWindowController final : public platform::WindowController {
public:
    // Uses the same layout name as NoteWindowController, so both get the same window and differ
    // only in class and settings.
    explicit PlainWindowController(LWAppController& registry)
        : WindowController("NoteWindow"), registry(registry) {}
    void windowWillClose(platform::Window&) override { registry.removeWindowController(*this, saveFrame); }

    LWAppController& registry;
    bool saveFrame = true;
};

// Stands in for the main window's class, which the registry knows by its name.
class MainNoteController final : public NoteWindowController {
public:
    using NoteWindowController::NoteWindowController;
    std::string className() const override { return "MainWindowController"; }
};

class RecordingAppController final : public LWAppController {
public:
    using LWAppController::LWAppController;
    // Counts the request and opens nothing, so closing the last window in a test leaves no new one
    // behind.
    void showDefaultWindow() override { ++defaultWindowsShown; }
    int defaultWindowsShown = 0;
};

class RegistryFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::Layouts::registerLayout("NoteWindow", [](platform::WindowController& owner) {
            auto window = std::make_unique<platform::Window>(noteLayoutFrame);
            window->setTitle("Note");
            owner.setWindow(std::move(window));
        });
    }
    void TearDown() override {
        // Taken as a copy, because closing a window removes its controller from the registry while
        // the loop runs.
        const auto open = app.windowControllers();
        for (const auto& controller : open)
            controller->close();
        // Work queued by the closing has to run here, while app and folder still exist.
        support::drainMainThread();
    }

    template <typename Controller = NoteWindowController>
    std::shared_ptr<Controller> open(std::optional<LWAppController::Settings> settings = std::nullopt,
                                     bool restoreFrame = true) {
        auto controller = std::make_shared<Controller>(app);
        app.addWindowController(controller, std::move(settings), restoreFrame);
        controller->showWindow();
        return controller;
    }

    // Null when the registry has no entry for the class. The caller does not own the result and
    // should read it before the registry changes that entry.
    const LWAppController::Settings* stored(const std::string& className) const {
        const auto found = app.windowSettings().find(className);
        return found == app.windowSettings().end() ? nullptr : found->second.asDictionary();
    }

    // "zoom" is the key NoteWindowController reads and writes itself; "frame" is not among the
    // settings the controllers here return.
    static LWAppController::Settings settings(const std::string& frame, std::int64_t zoom) {
        return {{"frame", platform::Value::fromString(frame)}, {"zoom", platform::Value::fromInt64(zoom)}};
    }

    // Declared before app, which is built from its path, and so destroyed after it.
    support::TemporaryFolder folder;
    RecordingAppController app{folder.path()};
};
