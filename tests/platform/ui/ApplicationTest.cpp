/*
 * Drives an Application through launch and quit and checks what its delegate hears. The Delegate
 * writes each call into a list and answers the quit question with a preset reply, while an exit
 * handler counts how often the application would leave. Quits come from the keyboard, signals,
 * direct calls, the end of the Qt event loop and the closing of the last window. Whichever comes
 * first, the closing notice must be sent just once. Signals and window closes take effect through
 * the event loop, so those tests drain or run it before they check.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Window.h"
#include "platform/ui/WindowDelegate.h"
#include "platform/ui/detail/WindowWidget.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class Delegate final : public ApplicationDelegate {
public:
    std::vector<std::string> calls;
    // The answer to the next quit question. It can be changed between calls to terminate, and by
    // default it lets the quit go ahead at once.
    TerminateReply reply = TerminateReply::now;

    void applicationWillFinishLaunching() override { calls.push_back("will finish launching"); }
    void applicationDidFinishLaunching() override { calls.push_back("did finish launching"); }
    TerminateReply applicationShouldTerminate() override {
        calls.push_back("should terminate");
        return reply;
    }
    void applicationWillTerminate() override { calls.push_back("will terminate"); }

    // Matches the whole text of a call, so the strings in the tests must equal those pushed above.
    long count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        application.setDelegate(&delegate);
        application.setExitHandler([this] { ++exits; });
    }
    // Work still queued for the main thread runs here, while the application and its delegate
    // exist, and does not leak into the next test.
    void TearDown() override { support::drainMainThread(); }

    // Declared before the application, so it is destroyed after it and the application's delegate
    // pointer stays valid to the end.
    Delegate delegate;
    Application application;
    int exits = 0;
};

} // namespace

TEST_F(ApplicationTest, LaunchingTellsTheDelegateInOrderOnce) {
    EXPECT_EQ(Application::shared(), &application);
    application.finishLaunching();
    application.finishLaunching();
    EXPECT_EQ(delegate.count("will finish launching"), 1);
    // Stops the test before the two index reads below if fewer calls were recorded.
    ASSERT_GE(delegate.calls.size(), 2u);
    EXPECT_EQ(delegate.calls[0], "will finish launching");
    EXPECT_EQ(delegate.calls[1], "did finish launching");
}

TEST_F(ApplicationTest, TheQuitSequenceRunsOnceWhateverAsksForIt) {
    Window window;
    window.makeKeyAndOrderFront();
    // The shortcut is sent to the window's Qt widget and the quit completes within the key press,
    // with no turn of the event loop.
    QTest::keyClick(window.widget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(application.isTerminated());
    // The application has already terminated, so the signal, the second shortcut and the direct
    // call must all add nothing to the counts. The second drain also runs work that the first one
    // may have queued.
    std::raise(SIGTERM);
    support::drainMainThread();
    support::drainMainThread();
    QTest::keyClick(window.widget(), Qt::Key_Q, Qt::ControlModifier);
    application.terminate();

    EXPECT_EQ(delegate.count("should terminate"), 1);
    EXPECT_EQ(delegate.count("will terminate"), 1);
    EXPECT_EQ(exits, 1);
}

TEST(ApplicationSignalTest, TerminationSignalsQuitThroughTheEventLoop) {
    // A terminated application does not quit again, so each signal gets its own application,
    // delegate and counter. This is also why the test does not use the fixture, which would hold a
    // second application.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Delegate fresh;
        Application app;
        int quits = 0;
        app.setDelegate(&fresh);
        app.setExitHandler([&] { ++quits; });
        std::raise(signal);
        ASSERT_TRUE(support::runLoopUntil([&] { return quits == 1; }));
        EXPECT_EQ(fresh.count("will terminate"), 1);
    }
}

TEST_F(ApplicationTest, AnEventLoopEndedElsewhereStillRunsTheSequence) {
    // What the session manager's quit leads to: the loop is about to end.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    EXPECT_TRUE(application.isTerminated());
    EXPECT_EQ(delegate.count("will terminate"), 1);
    // The loop is ending anyway, so the delegate is told of the quit but not asked about it.
    EXPECT_EQ(delegate.count("should terminate"), 0);
    application.terminate();
    EXPECT_EQ(delegate.count("will terminate"), 1);
}

TEST_F(ApplicationTest, ACancelledOrRefusedQuitLeavesTheApplicationRunning) {
    delegate.reply = ApplicationDelegate::TerminateReply::cancel;
    // The first question, answered with a refusal, which leaves the application free to be asked
    // again.
    application.terminate();
    EXPECT_FALSE(application.isTerminated());

    delegate.reply = ApplicationDelegate::TerminateReply::later;
    application.terminate();
    application.terminate(); // ignored while the answer is pending
    // One question from the cancelled quit and one from the first of the two calls above.
    EXPECT_EQ(delegate.count("should terminate"), 2);
    // A negative reply ends the wait, so the next terminate asks the delegate afresh.
    application.replyToApplicationShouldTerminate(false);
    EXPECT_FALSE(application.isTerminated());

    application.terminate();
    application.replyToApplicationShouldTerminate(true);
    // The first positive reply has completed the quit, so this repeat must not send the notice or
    // call the exit handler again.
    application.replyToApplicationShouldTerminate(true);
    EXPECT_TRUE(application.isTerminated());
    EXPECT_EQ(delegate.count("will terminate"), 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(ApplicationTest, ClosingTheLastWindowQuits) {
    application.finishLaunching();
    Window first, second;
    first.makeKeyAndOrderFront();
    second.makeKeyAndOrderFront();
    first.close();
    // Gives any quit queued by the first close a chance to run before checking that none happened
    // while the second window is open.
    support::drainMainThread();
    EXPECT_FALSE(application.isTerminated());
    second.close();
    ASSERT_TRUE(support::runLoopUntil([&] { return exits == 1; }));
    EXPECT_EQ(delegate.count("will terminate"), 1);
}

TEST_F(ApplicationTest, AWindowOpenedWhileTheLastOneClosesKeepsTheApplication) {
    // Shows its own window from within the close notice, so there is an open window again by the
    // time the application looks for the last one.
    class Replacing final : public WindowDelegate {
    public:
        Window replacement;
        void windowWillClose(Window&) override { replacement.makeKeyAndOrderFront(); }
    } replacing;
    // The delegate object is declared before the window that points to it, so the window is
    // destroyed first.
    application.finishLaunching();
    Window window;
    window.setDelegate(&replacing);
    window.makeKeyAndOrderFront();
    window.close();
    // Whether to quit is settled after the close has returned, so the queue is emptied twice
    // before checking that the application still runs.
    support::drainMainThread();
    support::drainMainThread();
    EXPECT_FALSE(application.isTerminated());
    EXPECT_EQ(Application::orderedWindows(), (std::vector<Window*>{&replacing.replacement}));
}
