/*
 * Follows messages from a log to the window that lists them: logging leads to a reload
 * notification, and the reload refreshes the count text, the list and the clear button. The
 * fixture joins a fresh log to a controller, hands the controller to the application and shows its
 * window. Reloads are delivered through the main thread's queue, so tests drain it between
 * changing the log and reading the controls.
 */
#include "shell/LogWindowController.h"

#include "StandInApp.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Layouts.h"
#include "shell/AppController.h"
#include "shell/SharedStyles.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"
#include "sync/dates/DateText.h"
#include "sync/notifications/NotificationNames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class LogWindowControllerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setUpAppearance();
        registerLogWindowLayout();
    }
    void SetUp() override {
        log = std::make_shared<MessageLog>(folder.path(), "test-log", 500, 0700);
        controller = std::make_shared<LogWindowController>();
        // The log is set before the window is shown, so that the first load has one to read.
        controller->log = log;
        app.addWindowController(controller, std::nullopt, true);
        controller->showWindow();
        support::drainMainThread();
    }
    void TearDown() override {
        // A closing window leaves the application's list, so the loop runs over a copy.
        for (const auto& open : std::vector(app.windowControllers()))
            open->close();
        support::drainMainThread();
    }

    // Counts the window's reloads while it lives.
    int reloadsDuring(const std::function<void()>& work) {
        int reloads = 0;
        // Only the address of token matters: it identifies this observer for removal. Passing the
        // controller as sender leaves out reloads of other objects.
        int token = 0;
        platform::NotificationCenter::defaultCenter().addObserver(
            &token, NotificationName::loadData, controller.get(),
            [&](const platform::Notification&) { ++reloads; });
        work();
        // The reload is still queued when work returns, so draining must come before the observer
        // is removed. Removal must come before the return, as the callback refers to the local
        // counter.
        support::drainMainThread();
        platform::NotificationCenter::defaultCenter().removeObserver(&token);
        return reloads;
    }

    support::TemporaryFolder folder;
    AppController app{folder.path(), standInServices()};
    std::shared_ptr<MessageLog> log;
    std::shared_ptr<LogWindowController> controller;
};

} // namespace

TEST(LogWindowTexts, TheCountNamesNoneOneOrMany) {
    EXPECT_EQ(LogWindowController::countText(0), "No messages");
    EXPECT_EQ(LogWindowController::countText(1), "1 message");
    EXPECT_EQ(LogWindowController::countText(500), "500 messages");
}

TEST(LogWindowTexts, AMessageWithoutATimeStampStandsAlone) {
    // A time of 0 means that no time is known, so the text gets neither a date nor a leading
    // space.
    EXPECT_EQ(LogWindowController::lineText({0, "kept from before"}), "kept from before");
    EXPECT_EQ(LogWindowController::lineText({731336829, "refresh failed"}),
              dateTimeStringFromInterval(731336829) + " refresh failed");
}

TEST_F(LogWindowControllerTest, AnEmptyLogShowsNoMessagesAndADisabledClearButton) {
    EXPECT_EQ(controller->countField->stringValue(), "No messages");
    EXPECT_FALSE(controller->clearButton->isEnabled());
    EXPECT_TRUE(controller->logView->messages().empty());
}

TEST_F(LogWindowControllerTest, TenMessagesInOnePassReloadTheWindowOnce) {
    // Nothing is drained between the ten calls, so their reloads merge into one, while the count
    // and the list show that all ten messages arrived.
    const int reloads = reloadsDuring([&] {
        for (int i = 0; i < 10; ++i)
            log->log("message " + std::to_string(i));
    });
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(controller->countField->stringValue(), "10 messages");
    EXPECT_TRUE(controller->clearButton->isEnabled());
    ASSERT_EQ(controller->logView->messages().size(), 10u);
    // Searched rather than compared, because the line may also carry its time. Index 9 holding the
    // last message shows that the oldest comes first.
    EXPECT_NE(controller->logView->messages()[9].text.find("message 9"), std::string::npos);
}

TEST_F(LogWindowControllerTest, ClearEmptiesTheLogWhichIsThenSavedByItsOwnRule) {
    log->log("one");
    support::drainMainThread();
    EXPECT_EQ(controller->countField->stringValue(), "1 message");
    controller->clearHistory();
    support::drainMainThread();
    EXPECT_EQ(controller->countField->stringValue(), "No messages");
    EXPECT_TRUE(log->logMessages().empty());
    // Clearing does not save on the spot: the log is marked as changed and a save timer is left
    // waiting.
    EXPECT_TRUE(log->logChanged());
    ASSERT_FALSE(log->saveTimers().empty());
}

TEST_F(LogWindowControllerTest, AClosedWindowNoLongerFollowsTheLog) {
    controller->window()->performClose();
    support::drainMainThread();
    // The application has let go of the controller, but the fixture's own reference keeps it alive
    // for the checks that follow.
    EXPECT_EQ(std::count(app.windowControllers().begin(), app.windowControllers().end(), controller), 0);
    // The log outlives its window and still takes messages; the closed view must stay closed when
    // one arrives.
    log->log("after the close");
    support::drainMainThread();
    EXPECT_TRUE(controller->logView->isClosing());
}
