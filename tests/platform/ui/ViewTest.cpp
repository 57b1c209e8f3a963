#include "platform/ui/View.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "support/EventLoop.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

QImage render(View& view) {
    return view.widget()->grab().toImage();
}

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

class Painted final : public View {
public:
    using View::View;
    Color fill = Color::white();
    std::vector<Rect> dirtyRects;
    bool awaitingData = false;

    void setNeedsDisplay() override {
        if (!awaitingData) View::setNeedsDisplay();
    }
    void drawRect(GraphicsContext& context, const Rect& dirty) override {
        dirtyRects.push_back(dirty);
        context.setFillColor(fill);
        context.fillRect(bounds());
    }
};

// Draws a red block and a 2-point blue frame at fixed places.
class Shapes final : public View {
public:
    using View::View;
    void drawRect(GraphicsContext& context, const Rect&) override {
        context.setFillColor(Color::white());
        context.fillRect(bounds());
        context.setFillColor(Color(1, 0, 0));
        context.fillRect({10, 20, 30, 40});
        context.setFillColor(Color(0, 0, 1));
        context.frameRect({50, 10, 40, 30}, 2);
    }
};

struct Received {
    EventType type;
    int clickCount;
    Point location;
    const View* view;
};

class Clicks : public View {
public:
    Clicks(const Rect& frame, std::vector<Received>& log, bool keeps) : View(frame), log(log), keeps(keeps) {}
    void mouseDown(const Event& e) override {
        record(e, [&] { View::mouseDown(e); });
    }
    void mouseUp(const Event& e) override {
        record(e, [&] { View::mouseUp(e); });
    }
    void keyDown(const Event& e) override {
        keys.push_back(e.firstCharacter());
        if (!keeps) View::keyDown(e);
    }
    std::vector<char32_t> keys;

private:
    template <typename PassOn> void record(const Event& e, PassOn passOn) {
        log.push_back({e.type, e.clickCount, e.location, this});
        if (!keeps) passOn();
    }
    std::vector<Received>& log;
    bool keeps;
};

} // namespace

TEST(ViewTest, DrawsItsContentAndSubviewsAtTheirFrames) {
    auto root = std::make_shared<Shapes>(Rect{0, 0, 120, 80});
    auto child = std::make_shared<Painted>(Rect{95, 50, 20, 20});
    child->fill = Color(0, 1, 0);
    root->addSubview(child);

    const QImage image = render(*root);
    ASSERT_EQ(image.size(), QSize(120, 80));
    EXPECT_EQ(pixel(image, 10, 20), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 39, 59), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 40, 59), QColor(Qt::white));
    EXPECT_EQ(pixel(image, 9, 20), QColor(Qt::white));
    // The frame lies along the inside of its rectangle.
    EXPECT_EQ(pixel(image, 50, 10), QColor(Qt::blue));
    EXPECT_EQ(pixel(image, 51, 25), QColor(Qt::blue));
    EXPECT_EQ(pixel(image, 52, 25), QColor(Qt::white));
    EXPECT_EQ(pixel(image, 89, 39), QColor(Qt::blue));
    EXPECT_EQ(pixel(image, 90, 39), QColor(Qt::white));
    // The subview's own origin is its frame's top-left in the superview.
    EXPECT_EQ(pixel(image, 95, 50), QColor(Qt::green));
    EXPECT_EQ(pixel(image, 114, 69), QColor(Qt::green));
    EXPECT_EQ(pixel(image, 94, 50), QColor(Qt::white));

    child->setHidden(true);
    EXPECT_EQ(pixel(render(*root), 100, 60), QColor(Qt::white));
}

TEST(ViewTest, RedrawRequestsGoThroughTheOverridableGate) {
    Window window({50, 50, 100, 100});
    auto view = std::make_shared<Painted>(Rect{0, 0, 100, 100});
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(support::runLoopUntil([&] { return !view->dirtyRects.empty(); }));
    support::drainMainThread();
    view->dirtyRects.clear();

    view->awaitingData = true;
    view->setNeedsDisplay();
    support::drainMainThread();
    EXPECT_TRUE(view->dirtyRects.empty());

    view->awaitingData = false;
    view->setNeedsDisplayInRect({10, 20, 5, 5});
    ASSERT_TRUE(support::runLoopUntil([&] { return !view->dirtyRects.empty(); }));
    const Rect dirty = view->dirtyRects.front();
    EXPECT_TRUE(dirty.contains({10, 20}));
    EXPECT_LT(dirty.width * dirty.height, 100.0 * 100.0);
    window.orderOut();
}

TEST(ViewTest, DoubleClickArrivesAsMouseDownAndUpWithClickCountTwo) {
    std::vector<Received> log;
    auto root = std::make_shared<Clicks>(Rect{0, 0, 200, 200}, log, true);
    auto child = std::make_shared<Clicks>(Rect{50, 40, 100, 100}, log, true);
    root->addSubview(child);

    // As Qt delivers a double click: press, release, double-click press, release.
    QTest::mouseClick(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseDClick(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseClick(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));

    std::vector<std::pair<EventType, int>> sequence;
    for (const Received& r : log) {
        sequence.emplace_back(r.type, r.clickCount);
        EXPECT_EQ(r.view, child.get());
        EXPECT_EQ(r.location, (Point{10, 20}));
    }
    const std::vector<std::pair<EventType, int>> expected = {
        {EventType::mouseDown, 1}, {EventType::mouseUp, 1},   {EventType::mouseDown, 2},
        {EventType::mouseUp, 2},   {EventType::mouseDown, 1}, {EventType::mouseUp, 1}};
    EXPECT_EQ(sequence, expected);
}

TEST(ViewTest, EventsAViewPassesOnReachItsSuperviewInTheSuperviewsCoordinates) {
    std::vector<Received> log;
    auto root = std::make_shared<Clicks>(Rect{0, 0, 200, 200}, log, true);
    auto child = std::make_shared<Clicks>(Rect{50, 40, 100, 100}, log, false);
    root->addSubview(child);

    QTest::mousePress(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].view, child.get());
    EXPECT_EQ(log[1].view, root.get());
    EXPECT_EQ(log[1].location, (Point{60, 60}));
    QTest::mouseRelease(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
}

TEST(ViewTest, KeysReachTheFocusedViewAsCharactersAndUnhandledOnesItsSuperview) {
    std::vector<Received> log;
    Window window({50, 50, 200, 200});
    auto outer = std::make_shared<Clicks>(Rect{0, 0, 200, 200}, log, true);
    auto inner = std::make_shared<Clicks>(Rect{10, 10, 50, 50}, log, false);
    inner->setAcceptsFirstResponder(true);
    outer->addSubview(inner);
    window.contentView()->addSubview(outer);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(window.makeFirstResponder(inner.get()));
    EXPECT_FALSE(window.makeFirstResponder(outer.get()));
    EXPECT_EQ(window.firstResponder(), inner.get());

    QTest::keyClick(inner->widget(), Qt::Key_Left);
    QTest::keyClick(inner->widget(), Qt::Key_A);
    QTest::keyClick(inner->widget(), Qt::Key_Escape);
    const std::vector<char32_t> expected = {FunctionKey::leftArrow, U'a', FunctionKey::escape};
    EXPECT_EQ(inner->keys, expected);
    EXPECT_EQ(outer->keys, expected);
    window.orderOut();
}

TEST(ViewTest, AViewMayLeaveItsSuperviewInsideItsOwnHandler) {
    class Leaving final : public View {
    public:
        using View::View;
        void mouseDown(const Event&) override { removeFromSuperview(); }
    };
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    std::weak_ptr<View> leaving;
    {
        auto child = std::make_shared<Leaving>(Rect{0, 0, 50, 50});
        leaving = child;
        root->addSubview(child);
    }
    QWidget* widget = leaving.lock()->widget();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(leaving.expired());
    EXPECT_TRUE(root->subviews().empty());
}

TEST(ViewTest, FrameChangesAreAnnouncedAndMoveTheView) {
    class Framed final : public View {
    public:
        using View::View;
        int changes = 0;
        void frameDidChange() override { ++changes; }
    };
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto view = std::make_shared<Framed>(Rect{0, 0, 10, 10});
    root->addSubview(view);
    int posted = 0;
    NotificationCenter::defaultCenter().addObserver(&posted, View::frameDidChangeNotification, view.get(),
                                                    [&](const Notification&) { ++posted; });
    view->setFrame({20, 30, 40, 50});
    view->setFrame({20, 30, 40, 50});
    NotificationCenter::defaultCenter().removeObserver(&posted);

    EXPECT_EQ(view->changes, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 40, 50}));
    EXPECT_EQ(view->widget()->geometry(), QRect(20, 30, 40, 50));
    EXPECT_EQ(view->superview(), root.get());
}
