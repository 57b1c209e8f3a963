/*
 * Runs the application controller with the real data model and follows that model from launch to
 * quit, including the key it keeps in the state file. A second test sends an alert from a worker
 * thread and waits for the answer through the main thread's loop. A closed port stands in for the
 * server, so no test depends on a network.
 */
#include "shell/AppDataModel.h"

#include "mainwindow/MainWindowController.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "shell/AppController.h"
#include "shell/ApplicationStateFile.h"
#include "support/ClosedPort.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/AlertPresenter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <thread>

using platform::Value;

namespace {

class AppDataModelTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerMainWindowLayout(); }
    void SetUp() override {
        services.makeMainWindowController = [] { return std::make_shared<MainWindowController>(); };
        services.makeDataModel = [] { return std::make_shared<AppDataModel>(); };
    }
    void TearDown() override {
        // The responder set by a test captures that test's locals by reference, so it must not
        // outlast them.
        platform::Alert::setAutoResponder(nullptr);
        support::drainMainThread();
    }

    static void failOnLog(const std::string& line) { ADD_FAILURE() << line; }

    support::TemporaryFolder folder;
    AppServices services;
    // Where nothing answers: the data model's downloads fail on this machine, never elsewhere.
    support::ClosedPort closed;
    // Initialised from closed, which therefore has to be declared first.
    const std::string serverURL = fmt::format("http://127.0.0.1:{}/glissara", closed.port());
};

} // namespace

TEST_F(AppDataModelTest, TheDataModelLivesFromTheLaunchToTheQuitAndKeepsItsKeysInTheState) {
    const auto file = folder.path() / "application-state";
    // Written before the launch, which must restore the address from it.
    ASSERT_TRUE(
        writeApplicationState(file, {{"glissaraServerURL", Value::fromString(serverURL)}}, failOnLog));
    {
        platform::Application application;
        AppController controller(folder.path(), services);
        application.setDelegate(&controller);
        application.setExitHandler([] {});
        EXPECT_EQ(dataModel(), nullptr);
        application.finishLaunching();
        ASSERT_NE(dataModel(), nullptr);
        EXPECT_EQ(dataModel()->glissaraServerURL(), serverURL);
        application.terminate();
        // The controller lets go at once, but the object may live longer, so the global accessor
        // is awaited separately.
        EXPECT_EQ(controller.dataModel(), nullptr);
        // Downloads still in flight hold it until they have failed.
        EXPECT_TRUE(support::runLoopUntil([] { return dataModel() == nullptr; }));
        // The controller is destroyed before the application, which must not be left pointing to
        // it.
        application.setDelegate(nullptr);
    }
    const Value::Dictionary state = readApplicationState(file, failOnLog);
    EXPECT_EQ(state.at("glissaraServerURL"), Value::fromString(serverURL));
    EXPECT_EQ(state.at("openWindows").asArray()->size(), 1u);
}

TEST_F(AppDataModelTest, TheDataLayersAlertsShowWithTheirButtonsOnTheMainThread) {
    AppController controller(folder.path(), services);
    std::vector<std::string> buttons;
    platform::Alert::setAutoResponder([&](const platform::Alert& alert) {
        buttons = alert.buttonTitles();
        return 1;
    });
    // Starts below zero, so the loop can tell a missing answer from the first button.
    int chosen = -1;
    std::thread worker([&] {
        presentAlert(
            AlertRequest{"Glissara\n\nA new version is available", "5.1 is out.", {"Update", "Later"}},
            [&](int button) { chosen = button; });
    });
    // Joining before the loop runs works only because presentAlert() does not wait for the answer;
    // otherwise both threads would wait for each other.
    worker.join();
    ASSERT_TRUE(support::runLoopUntil([&] { return chosen >= 0; }));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(buttons, (std::vector<std::string>{"Update", "Later"}));
}
