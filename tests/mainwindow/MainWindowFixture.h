#pragma once

#include "mainwindow/MainWindowController.h"
#include "platform/core/Value.h"
#include "support/EventLoop.h"
#include "support/OpenedControllers.h"
#include "support/RinksFileFixture.h"
#include "support/TemporaryFolder.h"
#include "sync/local/AppSupport.h"
#include "sync/master/DataModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fixture {

using Settings = WindowSettingsProtocol::Settings;

using support::rinksFile;

// A data model listing the rinks 12 and 30 in its own application-support folder, and the
// "MainWindow" layout.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        registerMainWindowLayout();
        setAppSupportURL(appSupport.path());
        model->readRinksData(rinksFile({{12, "Alpha Arena"}, {30, "Beta Rink"}}));
        support::drainMainThread();
    }
    void TearDown() override { support::closeControllers(controllers); }

    // A controller whose window is loaded and set up, with the settings applied (none: defaults).
    MainWindowController& open(const std::optional<Settings>& settings = std::nullopt) {
        return support::openController(controllers, settings);
    }

    support::TemporaryFolder appSupport;
    std::shared_ptr<DataModel> model = DataModel::create();
    std::vector<std::shared_ptr<MainWindowController>> controllers;
};

} // namespace fixture
