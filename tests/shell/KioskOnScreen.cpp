// A kiosk window on the one screen of a real X display.

#include "shell/KioskWindow.h"

#include "platform/ui/View.h"
#include "shell/KioskMode.h"
#include "support/EventLoop.h"

#include "platform/ui/detail/WindowWidget.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

using platform::Rect;

namespace {

const Rect screenFrame{0, 0, 1920, 1200};
const Rect requested{100, 100, 380, 480};

// Counts the moves and resizes the X server reports of a widget.
class MoveCounter final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) ++count;
        return false;
    }
};

class KioskOnScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        kioskMode = true;
    }
    void TearDown() override {
        support::drainMainThread();
        kioskMode = false;
    }
    static bool exposed(const KioskWindow& window) {
        return window.widget()->windowHandle() && window.widget()->windowHandle()->isExposed();
    }
};

} // namespace

TEST_F(KioskOnScreen, TheKioskWindowTakesTheOnlyScreenFramelessAndStaysOnIt) {
    KioskWindow window(requested);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(support::runLoopUntil([&] { return exposed(window); }));
    // Without a title bar it still takes the keys and becomes the main window.
    EXPECT_TRUE(support::runLoopUntil([&] { return window.widget()->isActiveWindow(); }));
    EXPECT_TRUE(window.isMainWindow());
    ASSERT_TRUE(window.kioskScreen());
    EXPECT_EQ(window.kioskScreen()->frame, screenFrame);
    EXPECT_EQ(window.frame(), screenFrame);
    // No frame around it, and its content fills the screen.
    EXPECT_EQ(window.widget()->frameGeometry(), window.widget()->geometry());
    EXPECT_EQ(window.contentView()->frame(), (Rect{0, 0, 1920, 1200}));

    window.setFrame({200, 150, 640, 480});
    MoveCounter moves;
    window.widget()->installEventFilter(&moves);
    EXPECT_EQ(window.frame(), screenFrame);
    // Moved and resized through the X server, as a window manager would: it goes back.
    window.widget()->windowHandle()->setGeometry(300, 200, 800, 600);
    ASSERT_TRUE(support::runLoopUntil([&] { return moves.count > 0 && window.frame() == screenFrame; }));
    EXPECT_EQ(QRect(window.widget()->windowHandle()->geometry()), QRect(0, 0, 1920, 1200));

    // The screen is taken: a second kiosk window is an ordinary one, until the first closes.
    KioskWindow second(requested);
    EXPECT_FALSE(second.kioskScreen());
    EXPECT_EQ(second.frame(), requested);
    window.close();
    KioskWindow third(requested);
    ASSERT_TRUE(third.kioskScreen());
    EXPECT_EQ(third.frame(), screenFrame);
    third.close();
    EXPECT_TRUE(KioskWindow::screensInUse().empty());
}
