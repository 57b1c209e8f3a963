/*
 * Follows windows through activation, closing and destruction, and checks their frames, cascading
 * and instance count. The fixture gathers two records as plain strings, one from the delegate and
 * one from the notification centre, so a whole sequence of calls can be compared at once.
 * Activation partly arrives through the event loop, so tests drain or run it before they look at
 * the order or the main window. The frame and count tests need no recorder and stand outside the
 * fixture.
 */
#include "platform/ui/Window.h"

#include "platform/core/InstanceRegistry.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowDelegate.h"
#include "platform/ui/detail/WindowWidget.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records what a window tells its delegate and what the notification centre posts.
class Recorder final : public WindowDelegate {
public:
    // Keeps a reference to the fixture's log, which must therefore exist before the recorder and
    // outlive it.
    explicit Recorder(std::vector<std::string>& log) : log(log) {}
    // The answer given to the next close request. A refusal is logged as well, so a question that
    // was asked and denied still shows.
    bool allowClose = true;
    bool windowShouldClose(Window& w) override {
        log.push_back("should close " + w.title());
        return allowClose;
    }
    // Writes down how many windows are listed at this moment, which shows whether the closing
    // window has already left the list.
    void windowWillClose(Window& w) override {
        log.push_back("will close " + w.title() + " ordered " +
                      std::to_string(Application::orderedWindows().size()));
    }
    void windowDidBecomeMain(Window& w) override { log.push_back("became main " + w.title()); }
    void windowDidResignMain(Window& w) override { log.push_back("resigned main " + w.title()); }

private:
    std::vector<std::string>& log;
};

// A window that refuses to be main, for telling the front window apart from the main one.
class Panel final : public Window {
public:
    using Window::Window;
    bool canBecomeMain() const override { return false; }
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Both observers are registered under the fixture's address, so TearDown can name them by
        // it. The null object lets the notifications of any window through.
        for (const char* name : {Window::didBecomeMainNotification, Window::didResignMainNotification})
            NotificationCenter::defaultCenter().addObserver(
                this, name, nullptr, [this, name](const Notification& n) {
                    // The notification's object is the window that posted it, so the cast gives
                    // its title for the record.
                    posted.push_back(std::string(name) + " " + static_cast<const Window*>(n.object)->title());
                });
    }
    // The observers go first, because their callbacks write into this fixture. Draining afterwards
    // keeps events left over from one test out of the next. The test's own windows, being locals
    // of its body, are gone by then.
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(this);
        support::drainMainThread();
    }

    // Sets the title by which the records name the window, and returns the window so that a call
    // can be chained to it.
    Window& make(Window& window, const char* title) {
        window.setTitle(title);
        window.setDelegate(&recorder);
        return window;
    }

    std::vector<std::string> log;
    std::vector<std::string> posted;
    // Declared after the log because it binds to it when it is constructed.
    Recorder recorder{log};
};

std::vector<std::string> titles(const std::vector<Window*>& windows) {
    std::vector<std::string> result;
    for (const Window* w : windows)
        result.push_back(w->title());
    return result;
}

} // namespace

// The list runs from front to back, so the window shown last comes first. Activating A must then
// change the order and the main window together, with B resigning before A takes over, in both
// records alike.
TEST_F(WindowTest, ActivationReordersTheWindowsAndMovesTheMainWindow) {
    Window a, b;
    make(a, "A").makeKeyAndOrderFront();
    make(b, "B").makeKeyAndOrderFront();
    support::drainMainThread();
    EXPECT_EQ(titles(Application::orderedWindows()), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(b.isMainWindow());
    // Showing the two windows has already filled both records. Clearing them leaves just what the
    // activation causes.
    log.clear();
    posted.clear();

    // Activation from outside the platform (a click on the window) counts as well.
    a.widget()->activateWindow();
    // The request to activate takes effect through the event loop, so the test waits for the
    // outcome instead of checking at once.
    ASSERT_TRUE(support::runLoopUntil([&] { return a.isMainWindow(); }));
    EXPECT_EQ(titles(Application::orderedWindows()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Application::mainWindow(), &a);
    EXPECT_EQ(log, (std::vector<std::string>{"resigned main B", "became main A"}));
    EXPECT_EQ(posted, (std::vector<std::string>{"window did resign main B", "window did become main A"}));
}

// Being in front and being main are separate: the panel leads the list while A, now second, stays
// main.
TEST_F(WindowTest, AWindowThatCannotBeMainComesToTheFrontButLeavesTheMainWindow) {
    Window a;
    Panel panel;
    make(a, "A").makeKeyAndOrderFront();
    make(panel, "Panel").makeKeyAndOrderFront();
    support::drainMainThread();
    EXPECT_EQ(titles(Application::orderedWindows()), (std::vector<std::string>{"Panel", "A"}));
    EXPECT_TRUE(a.isMainWindow());
    EXPECT_FALSE(panel.isMainWindow());
}

// B is asked twice to close, by the program with a refusal and through its widget with consent.
// The log therefore starts with two questions and a single closing.
TEST_F(WindowTest, ClosingTheMainWindowTellsTheDelegateAndHandsMainOn) {
    Window a, b;
    make(a, "A").makeKeyAndOrderFront();
    make(b, "B").makeKeyAndOrderFront();
    support::drainMainThread();
    log.clear();

    recorder.allowClose = false;
    b.performClose();
    EXPECT_TRUE(b.isVisible());
    recorder.allowClose = true;
    // The close box of the window frame asks the same way.
    b.widget()->close();
    support::drainMainThread();
    EXPECT_FALSE(b.isVisible());
    // The count of 2 shows that the closing window is still listed when the delegate hears of it.
    // Main passes from B to A after that.
    EXPECT_EQ(log, (std::vector<std::string>{"should close B", "should close B", "will close B ordered 2",
                                             "resigned main B", "became main A"}));
    EXPECT_EQ(titles(Application::orderedWindows()), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(a.isMainWindow());
}

// No close request is made here. The destructor alone must take B off the list and hand main back
// to A, and this is checked without running the event loop.
TEST_F(WindowTest, ADestroyedWindowLeavesTheList) {
    Window a;
    make(a, "A").makeKeyAndOrderFront();
    {
        Window b;
        make(b, "B").makeKeyAndOrderFront();
    }
    EXPECT_EQ(titles(Application::orderedWindows()), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(a.isMainWindow());
}

// The string holds x, y, width and height separated by spaces. Reading it into a second window
// must give the same frame, with the content view filling it from its own origin.
TEST(WindowFrameTest, TheSavedFrameStringRestoresTheFrame) {
    Window window({10, 20, 300, 200});
    EXPECT_EQ(window.frame(), (Rect{10, 20, 300, 200}));
    EXPECT_EQ(window.stringWithSavedFrame(), "10 20 300 200");
    Window other;
    EXPECT_TRUE(other.setFrameFromString(window.stringWithSavedFrame()));
    EXPECT_EQ(other.frame(), window.frame());
    EXPECT_EQ(other.contentView()->frame(), (Rect{0, 0, 300, 200}));
}

TEST(WindowFrameTest, TextThatIsNoFrameChangesNothing) {
    Window window({10, 20, 300, 200});
    // The cases are no text, too few and too many numbers, words, a zero width, a negative height,
    // a value that is not a number, and commas as separators.
    for (const char* text : {"", "10 20 300", "10 20 300 200 5", "a b c d", "10 20 0 200", "10 20 300 -1",
                             "10 20 nan 200", "10,20,300,200"}) {
        EXPECT_FALSE(window.setFrameFromString(text)) << text;
        // Checked after each text, so a partly read frame would be noticed together with the text
        // that caused it.
        EXPECT_EQ(window.frame(), (Rect{10, 20, 300, 200})) << text;
    }
}

TEST(WindowFrameTest, AFrameOnNoDisplayComesBackToThePrimaryOne) {
    const Rect visible = Screen::screens().at(0).visibleFrame;
    Window window;
    // The text itself is well formed, so it is accepted. The size is kept and just the origin is
    // replaced by the corner of the visible area.
    ASSERT_TRUE(window.setFrameFromString("-5000 -5000 300 200"));
    EXPECT_EQ(window.frame(), (Rect{visible.x, visible.y, 300, 200}));
}

// Each step adds 24 to both coordinates, and an axis on which the window would not fit goes back
// to the visible frame's edge. From (480, 100) the right edge would be 504 + 300 = 804, beyond
// 800, so x becomes 0 and y still steps to 124. From (100, 390) the bottom would be 414 + 200 =
// 614, beyond 600, so y becomes 0. The axes are treated separately.
TEST(WindowFrameTest, CascadingStepsDownAndRightAndWrapsInsideTheVisibleFrame) {
    const Rect visible{0, 0, 800, 600};
    const Size size{300, 200};
    struct Case {
        Point from;
        Point expected;
    };
    const Case cases[] = {
        {{100, 100}, {124, 124}}, {{480, 100}, {0, 124}}, // would stick out on the right
        {{100, 390}, {124, 0}},                           // would stick out at the bottom
        {{490, 390}, {0, 0}},     {{-100, 50}, {0, 74}},  // starts left of the visible frame
    };
    for (const Case& c : cases)
        EXPECT_EQ(Window::cascadedTopLeft(c.from, size, visible), c.expected) << c.from.x << "," << c.from.y;

    // The method on a window works with the real screen. From the visible corner, a window of this
    // size is expected to take one plain step without wrapping.
    Window window({0, 0, 300, 200});
    const Point first = Screen::screens().at(0).visibleFrame.origin();
    EXPECT_EQ(window.cascadeTopLeftFromPoint(first),
              (Point{first.x + Window::cascadeStep, first.y + Window::cascadeStep}));
}

TEST(WindowCountTest, WindowsCountTheirLiveInstancesInTheRegistry) {
    // The counts are compared with this starting value and not with zero, so windows alive
    // elsewhere do not disturb the test.
    const long before = *InstanceRegistry::liveInstances("Window");
    {
        Window first({0, 0, 50, 50}, WindowStyle::borderless);
        auto second = std::make_unique<Window>(Rect{0, 0, 50, 50}, WindowStyle::titled);
        EXPECT_EQ(InstanceRegistry::liveInstances("Window"), before + 2);
        // Destroys the second window while the first lives on, so the count must drop by exactly
        // one.
        second.reset();
        EXPECT_EQ(InstanceRegistry::liveInstances("Window"), before + 1);
    }
    EXPECT_EQ(InstanceRegistry::liveInstances("Window"), before);
}
