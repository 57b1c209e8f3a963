/*
 * Checks which inputs an event monitor reports, and that it reports them for as long as it exists.
 * One fixed series of mouse, key and wheel input is sent to a window twice: first while a monitor
 * lives in an inner scope, then after that scope has ended. The monitor's callback records types
 * and locations, so the first run must give six entries and the second none.
 */
#include "platform/ui/EventMonitor.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

TEST(EventMonitorTest, SeesEachCountedInputOnceBeforeTheViewsWhileItLives) {
    class Keeping final : public View {
    public:
        using View::View;
        // Empty handlers replace the base class's handling of these inputs.
        void mouseDown(const Event&) override {}
        void keyDown(const Event&) override {}
        void scrollWheel(const Event&) override {}
    };
    Window window({50, 50, 200, 200});
    auto view = std::make_shared<Keeping>(Rect{0, 0, 200, 200});
    view->setAcceptsFirstResponder(true);
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();
    window.makeFirstResponder(view.get());
    QWindow* handle = window.widget()->windowHandle();

    std::vector<EventType> seen;
    std::vector<Point> locations;
    const auto input = [&] {
        // The two moves go to different points, so each is a real change of position, in the
        // second run too.
        QTest::mouseMove(handle, QPoint(10, 20));
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
        QTest::mouseClick(handle, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
        QTest::mouseMove(handle, QPoint(30, 40));
        QTest::keyClick(handle, Qt::Key_X, Qt::ShiftModifier);
        const QPointF at(5, 5);
        // An angle delta of 120 is one notch of a common mouse wheel.
        QWheelEvent wheel(at, handle->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(handle, &wheel);
    };
    {
        // The callback writes to vectors declared outside this scope, so they outlive the monitor.
        EventMonitor monitor([&](const Event& event) {
            seen.push_back(event.type);
            locations.push_back(event.locationInWindow);
        });
        input();
    }
    // Mouse-ups, Shift alone and key releases do not count.
    EXPECT_EQ(seen,
              (std::vector<EventType>{EventType::mouseMoved, EventType::mouseDown, EventType::rightMouseDown,
                                      EventType::mouseMoved, EventType::keyDown, EventType::scrollWheel}));
    ASSERT_EQ(locations.size(), 6u);
    // Entry 1 is the left mouse-down and entry 3 the second move.
    EXPECT_EQ(locations[1], (Point{10, 20}));
    EXPECT_EQ(locations[3], (Point{30, 40}));

    seen.clear();
    input();
    EXPECT_TRUE(seen.empty());
    window.orderOut();
}

} // namespace
