/*
 * Tests the focus ring a WindowPane draws around its focus view, by looking at grabbed pixels and
 * recorded repaints. The ring needs a main window, a focus view and, as tested here, a hideCnt of
 * 0. Changing the focus view must repaint the old and the new place without repainting the whole
 * pane, and closing must end the pane's notifications. Window changes take effect through the
 * event loop, so the tests drain it before they look.
 */
#include "shell/WindowPane.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "support/EventLoop.h"
#include "support/PaintRecorder.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

using platform::Color;
using platform::Rect;

namespace {

// Can become key but not main, which lets a test tell the two states apart.
class Panel final : public platform::Window {
public:
    using Window::Window;
    bool canBecomeMain() const override { return false; }
};

// Paints only its own bounds, so it leaves the pixels where the ring is looked for untouched.
class Filled final : public platform::View {
public:
    using View::View;
    void drawRect(platform::GraphicsContext& context, const Rect&) override {
        context.setFillColor(Color(0, 1, 0));
        context.fillRect(bounds());
    }
};

// A white pane with a focus view at (50, 50, 100, 40), in its own window.
struct PaneWindow {
    explicit PaneWindow(std::unique_ptr<platform::Window> made) : window(std::move(made)) {
        window->setContentView(pane);
        pane->setBgColor(Color::white());
        pane->addSubview(focused);
        pane->addSubview(other);
        // The pane is built in code, so this is called by hand, once the pane is in its window and
        // has its subviews.
        pane->awakeFromNib();
    }
    // The pane closes before its window, and the queue is drained while both still exist. A test
    // may have closed the pane already, so its close has to bear a second call.
    ~PaneWindow() {
        pane->close();
        window->close();
        support::drainMainThread();
    }
    // The ring lies 1 to 3 points outside the focus view's left edge.
    bool ringDrawn() const {
        // Row 70 is halfway down the focus view, which spans 50 to 90. One pixel that is not white
        // is enough, so the ring's exact colour and blending do not matter.
        const QImage image = pane->widget()->grab().toImage();
        for (int x = 46; x < 50; ++x)
            if (image.pixelColor(x, 70) != QColor(Qt::white)) return true;
        return false;
    }

    std::unique_ptr<platform::Window> window;
    std::shared_ptr<WindowPane> pane = std::make_shared<WindowPane>(Rect{0, 0, 300, 200});
    std::shared_ptr<Filled> focused = std::make_shared<Filled>(Rect{50, 50, 100, 40});
    std::shared_ptr<Filled> other = std::make_shared<Filled>(Rect{180, 120, 60, 30});
};

} // namespace

TEST(WindowPaneTest, TheRingIsDrawnAroundTheFocusViewOnlyWhileTheWindowIsMain) {
    PaneWindow main(std::make_unique<platform::Window>(Rect{40, 40, 300, 200}));
    main.pane->setFocusView(main.focused.get());
    EXPECT_FALSE(main.ringDrawn());
    main.window->makeKeyAndOrderFront();
    support::drainMainThread();
    // Stops the test if the window did not become main, since the ring checks would then mean
    // nothing.
    ASSERT_TRUE(main.window->isMainWindow());
    EXPECT_TRUE(main.ringDrawn());
    // Column 44 is 6 points outside the focus view's edge, so the ring must have ended before it.
    EXPECT_EQ(main.pane->widget()->grab().toImage().pixelColor(44, 70), QColor(Qt::white));

    main.pane->hideCnt = 1;
    EXPECT_FALSE(main.ringDrawn());
    main.pane->hideCnt = 0;
    main.pane->setFocusView(nullptr);
    EXPECT_FALSE(main.ringDrawn());

    // A key window that cannot be main draws none.
    PaneWindow panel(std::make_unique<Panel>(Rect{80, 80, 300, 200}));
    panel.pane->setFocusView(panel.focused.get());
    panel.window->makeKeyAndOrderFront();
    support::drainMainThread();
    EXPECT_FALSE(panel.ringDrawn());
}

TEST(WindowPaneTest, MovingTheFocusRedrawsBothRingAreas) {
    PaneWindow shown(std::make_unique<platform::Window>(Rect{40, 40, 300, 200}));
    shown.window->makeKeyAndOrderFront();
    shown.pane->setFocusView(shown.focused.get());
    // The first painting has to be over before the recorder starts, or it would count as part of
    // the focus change.
    support::drainMainThread();
    support::PaintRecorder recorder(shown.pane->widget());
    shown.pane->setFocusView(shown.other.get());
    support::drainMainThread();
    // The focus view's frame grown by 5 points on each side: 50 - 5 = 45 and 100 + 10 = 110. The
    // next rectangle is the other view's, grown the same way.
    EXPECT_TRUE(recorder.region.contains(QRect(45, 45, 110, 50)));
    EXPECT_TRUE(recorder.region.contains(QRect(175, 115, 70, 40)));
    // A point far from both views must stay out, so repainting the whole pane would fail.
    EXPECT_FALSE(recorder.region.contains(QPoint(10, 10)));
}

TEST(WindowPaneTest, ClosingStopsObservingAndDropsTheFocusView) {
    PaneWindow shown(std::make_unique<platform::Window>(Rect{40, 40, 300, 200}));
    shown.pane->setFocusView(shown.focused.get());
    // Finds the pane by its address among the registrations of the default center.
    const auto observes = [&] {
        for (const auto& registration : platform::NotificationCenter::defaultCenter().registrations())
            if (registration.observer == shown.pane.get()) return true;
        return false;
    };
    // Makes sure there is a registration to lose; without it the check after closing would prove
    // nothing.
    EXPECT_TRUE(observes());
    shown.pane->close();
    EXPECT_FALSE(observes());
    EXPECT_EQ(shown.pane->focusView(), nullptr);
}
