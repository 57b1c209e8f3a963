/*
 * Presents alerts from a worker thread and from the main thread and records how each one was
 * shown. An automatic responder stands in for the user, so no dialog waits for a click, and it
 * notes the texts, buttons and thread in a list that the tests read.
 */
#include "shell/AlertObject.h"

#include "platform/core/MainThread.h"
#include "platform/ui/Alert.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::Alert;

namespace {

struct Shown {
    std::string message;
    std::string informativeText;
    std::vector<std::string> buttons;
    bool onMainThread;
};

class AlertObjectTest : public testing::Test {
protected:
    void SetUp() override {
        // The responder holds this fixture's address, so TearDown has to take it away before the
        // fixture goes.
        Alert::setAutoResponder([this](const Alert& alert) {
            shown.push_back({alert.messageText(), alert.informativeText(), alert.buttonTitles(),
                             platform::MainThread::isCurrent()});
            return 0;
        });
    }
    void TearDown() override { Alert::setAutoResponder(nullptr); }

    std::vector<Shown> shown;
};

} // namespace

TEST_F(AlertObjectTest, AnAlertFromAnotherThreadShowsLaterOnTheMainThread) {
    testing::internal::CaptureStdout();
    std::thread worker([] { presentAlert("Glissara", "The server can not be reached."); });
    // Once the worker has ended, the alert can only be waiting for the main thread, whose loop has
    // not run yet. The empty list is thus no matter of timing.
    worker.join();
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(support::runLoopUntil([&] { return !shown.empty(); }));
    // Capturing ends only after the alert was shown, so the line is caught whichever thread prints
    // it.
    const std::string printed = testing::internal::GetCapturedStdout();

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Glissara");
    EXPECT_EQ(shown[0].informativeText, "The server can not be reached.");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(shown[0].onMainThread);
    EXPECT_EQ(printed, "ALERT: Glissara The server can not be reached.\n");
}

TEST_F(AlertObjectTest, OnTheMainThreadTheAlertRunsBeforeTheCallReturns) {
    // No event loop runs between the call and the check, so a queued alert would leave the list
    // empty.
    presentAlert("Message", "Details");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Message");
}
