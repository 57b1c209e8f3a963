#pragma once

#include "mainwindow/MainWindowController.h"
#include "platform/core/Data.h"
#include "platform/ui/Window.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fixture {

// A data model whose rink list names rinks on the data server, and a main window the test opens
// on one of them.
class RinkMainWindowTest : public RinkDataTest {
protected:
    void SetUp() override {
        RinkDataTest::SetUp();
        model = DataModel::create();
        registerMainWindowLayout();
    }
    void TearDown() override {
        if (controller->window()->isVisible()) controller->window()->close();
        controller.reset();
        support::drainMainThread();
        model.reset();
        RinkDataTest::TearDown();
    }

    void readRinks(const platform::Data& rinks) {
        model->readRinksData(rinks);
        support::drainMainThread();
    }
    // Runs the loop, letting the window's rink settle, until `loaded` holds.
    void waitUntilLoaded(const std::function<bool()>& loaded) {
        ASSERT_TRUE(support::runLoopUntil([&] {
            if (const auto rink = controller->currentRinkData()) settle(*rink);
            return loaded();
        }));
    }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<MainWindowController> controller;
};

} // namespace fixture
