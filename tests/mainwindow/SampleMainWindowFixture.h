#pragma once

#include "mainwindow/MainWindowController.h"
#include "platform/ui/Window.h"
#include "sync/master/DataModelFixture.h"

#include <memory>

namespace fixture {

// A main window in its default settings on a data model launched from the sample publication.
class SampleMainWindowTest : public DataModelTest {
protected:
    // Launches the model, lets its downloads settle, then loads the window.
    void openMainWindow() {
        launch();
        settle();
        registerMainWindowLayout();
        controller = std::make_shared<MainWindowController>();
        controller->window();
        controller->defaultSettings();
    }
    void closeMainWindow() {
        if (controller->window()->isVisible()) controller->window()->close();
        controller.reset();
    }
    void TearDown() override {
        closeMainWindow();
        DataModelTest::TearDown();
    }

    std::shared_ptr<MainWindowController> controller;
};

} // namespace fixture
