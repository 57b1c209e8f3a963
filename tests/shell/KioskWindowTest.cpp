/*
 * Opens kiosk windows on three invented screens and checks which screen each one takes, how it
 * holds its frame there and when it gives the screen back. Kiosk mode, the screen list and the
 * list of taken screens are shared by the whole process. The fixture therefore sets the first two
 * before each test and resets them afterwards, and each test closes or destroys its kiosk windows
 * before it ends. Key presses go to the window's widget and come back as a closed window or a
 * counted quit.
 */
#include "shell/KioskWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowController.h"
#include "shell/KioskMode.h"
#include "shell/MainMenu.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"

#include "StandInApp.h"

#include "platform/ui/detail/WindowWidget.h"

#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Rect;
using platform::Screen;
using platform::Window;

namespace {

Screen screenAt(double x, const char* identity) {
    const Rect frame{x, 0, 1920, 1200};
    return {frame, frame, identity};
}

// Side by side from x = -1920 to x = 3840. The fixture lists them as middle, left, right, so
// taking them by position gives a different order from taking them as listed.
const Screen left = screenAt(-1920, "left");
const Screen middle = screenAt(0, "middle");
const Screen right = screenAt(1920, "right");
const Rect requested{100, 100, 380, 480};

// A window controller that keeps its window open while it says so, as the today window does
// while a popover is open.
class Vetoing final : public platform::WindowController {
public:
    Vetoing() : WindowController("Kiosk") {}
    bool windowShouldClose(Window&) override { return mayClose; }
    void windowWillClose(Window&) override { ++closes; }
    bool mayClose = false;
    int closes = 0;
};

// The application with its menus, in kiosk mode on three screens, the middle one the main screen.
class KioskWindowTest : public testing::Test {
protected:
    // The name must match the one Vetoing passes to its base class: that is how its window() comes
    // to be a KioskWindow.
    static void SetUpTestSuite() {
        platform::Layouts::registerLayout("Kiosk", [](platform::WindowController& owner) {
            owner.setWindow(std::make_unique<KioskWindow>(requested));
        });
    }
    void SetUp() override {
        kioskMode = true;
        Screen::setScreens(std::vector<Screen>{middle, left, right});
        platform::Application::setMainMenu(makeMainMenu());
        application.setDelegate(&app);
        // A quit is counted here, so a test can assert on it and carry on.
        application.setExitHandler([this] { ++quits; });
        // Another window keeps the application from quitting when a kiosk window closes.
        other.makeKeyAndOrderFront();
    }
    // Queued window work is drained while the invented screens and kiosk mode still hold;
    // resetting them first would let that work run against other screens.
    void TearDown() override {
        other.close();
        support::drainMainThread();
        Screen::setScreens(std::nullopt);
        kioskMode = false;
    }

    // The order of these members matters: app is built from folder.path(), and destruction runs
    // backwards, so the window goes before the application and the folder goes last.
    support::TemporaryFolder folder;
    platform::Application application;
    AppController app{folder.path(), standInServices()};
    Window other{{0, 0, 200, 100}};
    int quits = 0;
};

} // namespace

TEST_F(KioskWindowTest, WindowsTakeTheRightMostFreeScreenTheMainOneLastAndGiveThemBack) {
    // A screen is taken in the constructor, not when the window is shown, so the order of these
    // four lines decides who gets which.
    auto first = std::make_unique<KioskWindow>(requested);
    auto second = std::make_unique<KioskWindow>(requested);
    auto third = std::make_unique<KioskWindow>(requested);
    auto fourth = std::make_unique<KioskWindow>(requested);
    EXPECT_EQ(first->kioskScreen(), right);
    EXPECT_EQ(first->frame(), right.frame);
    EXPECT_EQ(second->kioskScreen(), left);
    EXPECT_EQ(third->kioskScreen(), middle);
    EXPECT_EQ(KioskWindow::screensInUse(), (std::vector<Screen>{right, left, middle}));
    // Every screen taken: an ordinary window at the requested frame.
    EXPECT_EQ(fourth->kioskScreen(), std::nullopt);
    EXPECT_EQ(fourth->frame(), requested);

    second->close();
    // The second close must not give anything back again: the list loses left once, going from
    // right, left, middle to right, middle.
    second->close();
    EXPECT_TRUE(second->isClosing());
    EXPECT_EQ(KioskWindow::screensInUse(), (std::vector<Screen>{right, middle}));
    // The screen given back is the next one taken.
    auto fifth = std::make_unique<KioskWindow>(requested);
    EXPECT_EQ(fifth->kioskScreen(), left);
    // A window let go of without a close gives its screen back too.
    first.reset();
    // The fifth window put left at the end, making right, middle, left; dropping right leaves
    // middle, left.
    EXPECT_EQ(KioskWindow::screensInUse(), (std::vector<Screen>{middle, left}));
    third->close();
    fifth->close();
    EXPECT_TRUE(KioskWindow::screensInUse().empty());
}

TEST_F(KioskWindowTest, OutsideKioskModeItIsAnOrdinaryWindowWithItsMenuBar) {
    // This has to come before the window is built, because the constructor is where a screen would
    // be taken.
    kioskMode = false;
    KioskWindow window(requested);
    window.makeKeyAndOrderFront();
    EXPECT_EQ(window.kioskScreen(), std::nullopt);
    EXPECT_TRUE(KioskWindow::screensInUse().empty());
    EXPECT_EQ(window.frame(), requested);
    window.setFrame({10, 20, 300, 200});
    EXPECT_EQ(window.frame(), (Rect{10, 20, 300, 200}));
    EXPECT_FALSE(window.widget()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.widget()->findChild<QMenuBar*>()->isVisible());
    window.close();
}

TEST_F(KioskWindowTest, AKioskWindowIsFramelessWithoutMenuBarAndStaysOnItsScreen) {
    KioskWindow window(requested);
    window.makeKeyAndOrderFront();
    EXPECT_TRUE(window.widget()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window.widget()->findChild<QMenuBar*>()->isVisible());
    // The content is measured from the window's own corner, so it starts at 0 although the screen
    // starts at x = 1920.
    EXPECT_EQ(window.contentView()->frame(), (Rect{0, 0, 1920, 1200}));
    // Three ways of moving a window from code follow. The string version still returns true,
    // though the frame does not change.
    window.setFrame({10, 20, 300, 200});
    EXPECT_EQ(window.frame(), right.frame);
    window.setFrameTopLeftPoint({5, 5});
    EXPECT_EQ(window.frame(), right.frame);
    EXPECT_TRUE(window.setFrameFromString("30 40 500 400"));
    EXPECT_EQ(window.frame(), right.frame);
    // As the window manager would move and resize it.
    window.widget()->move(200, 300);
    // These calls go straight to the widget, past setFrame, so the window can only put itself back
    // afterwards; the drain gives it the time to do so before the frame is read.
    window.widget()->resize(640, 480);
    support::drainMainThread();
    EXPECT_EQ(window.frame(), right.frame);
    window.close();
}

TEST_F(KioskWindowTest, CtrlWClosesAKioskWindowThroughItsDelegatesVeto) {
    Vetoing controller;
    Window& window = *controller.window();
    ASSERT_NE(dynamic_cast<KioskWindow*>(&window), nullptr);
    window.makeKeyAndOrderFront();
    support::drainMainThread();
    ASSERT_EQ(platform::Application::orderedWindows().front(), &window);

    // mayClose is still false, so this first press is refused: the window stays visible,
    // windowWillClose is not called and the screen remains taken.
    QTest::keyClick(window.widget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(controller.closes, 0);
    EXPECT_EQ(KioskWindow::screensInUse().size(), 1u);

    controller.mayClose = true;
    QTest::keyClick(window.widget(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(controller.closes, 1);
    EXPECT_TRUE(KioskWindow::screensInUse().empty());
    // The fixture's other window is still open, so closing this one does not end the application.
    EXPECT_EQ(quits, 0);
}

// The menu bar is hidden on a kiosk window, so this shows that a menu shortcut still works there.
TEST_F(KioskWindowTest, CtrlQQuitsFromAKioskWindow) {
    KioskWindow window(requested);
    window.makeKeyAndOrderFront();
    QTest::keyClick(window.widget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 1);
    window.close();
}
