/*
 * Checks views from three sides: pixels of rendered images, synthetic Qt mouse and key events sent
 * to a view's widget, and plain geometry after frame, mask or order changes. The small View
 * subclasses at the top draw known shapes or note what reaches them, and the tests read those
 * notes back. Tests about redrawing, focus or window resizing put the view into a Window, while
 * the others work on a view tree that has none. Where drawing comes through the event loop, a test
 * first lets pending paints finish and clears the record, so that what it counts afterwards stems
 * from its own request.
 */
#include "platform/ui/View.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/ViewWidget.h"
#include "support/EventLoop.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Qt's grab paints the widget and its children into a pixmap on request, so a view tree can be
// examined without a window or a running event loop.
QImage render(View& view) {
    return view.widget()->grab().toImage();
}

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Fills itself with one colour and keeps each dirty rectangle it was asked to draw, so a test can
// tell both whether a redraw came and how large it was.
class Painted final : public View {
public:
    using View::View;
    Color fill = Color::white();
    // Grows by one entry for each drawRect call. Tests clear it once the first paints are over.
    std::vector<Rect> dirtyRects;
    // While true, setNeedsDisplay drops the request instead of handing it to View. Nothing is
    // remembered, so setting it back to false does not bring a redraw by itself.
    bool awaitingData = false;

    void setNeedsDisplay() override {
        if (!awaitingData) View::setNeedsDisplay();
    }
    // The whole bounds are filled whatever the dirty rectangle is, so the dirty rectangle serves
    // just as a record.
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
        // Covers the pixels x 10 to 39 and y 20 to 59.
        context.fillRect({10, 20, 30, 40});
        context.setFillColor(Color(0, 0, 1));
        // The outer edge runs from x 50 to 89 and y 10 to 39. With 2 points of line on the inside,
        // the left side takes x 50 and 51.
        context.frameRect({50, 10, 40, 30}, 2);
    }
};

// One mouse event as a view saw it. Two views may write to the same log, so the pointer says which
// of them received the event; the tests compare it and do not follow it.
struct Received {
    EventType type;
    int clickCount;
    Point location;
    const View* view;
};

// Logs the mouse events and characters it gets, then either keeps them or hands them to View's own
// handler, which passes them to the superview. The flag makes one class serve both as the view
// that ignores an event and as the one that finally takes it.
class Clicks : public View {
public:
    // The log is held by reference and must outlive the view, so the tests declare it before their
    // views.
    Clicks(const Rect& frame, std::vector<Received>& log, bool keeps) : View(frame), log(log), keeps(keeps) {}
    void mouseDown(const Event& e) override {
        record(e, [&] { View::mouseDown(e); });
    }
    void mouseUp(const Event& e) override {
        record(e, [&] { View::mouseUp(e); });
    }
    // Keys go into the view's own list and not into the shared log, so each view's characters can
    // be compared separately. The character is noted before the event is passed on.
    void keyDown(const Event& e) override {
        keys.push_back(e.firstCharacter());
        if (!keeps) View::keyDown(e);
    }
    std::vector<char32_t> keys;

private:
    // The entry is written before the event is passed on, so in a shared log the inner view comes
    // before its superview. The location is taken from the event as this view received it, which
    // lets a test see the change of coordinates between the two.
    template <typename PassOn> void record(const Event& e, PassOn passOn) {
        log.push_back({e.type, e.clickCount, e.location, this});
        if (!keeps) passOn();
    }
    std::vector<Received>& log;
    bool keeps;
};

} // namespace

// Edges are probed in pairs, the last pixel inside and the first one outside, so that a shift by a
// single pixel shows. The block {10, 20, 30, 40} ends at x 10 + 30 - 1 = 39, for example, so 39 is
// red and 40 is white.
TEST(ViewTest, DrawsItsContentAndSubviewsAtTheirFrames) {
    auto root = std::make_shared<Shapes>(Rect{0, 0, 120, 80});
    auto child = std::make_shared<Painted>(Rect{95, 50, 20, 20});
    child->fill = Color(0, 1, 0);
    root->addSubview(child);

    const QImage image = render(*root);
    // The later coordinates count image pixels as view points, which holds when the image is
    // exactly as large as the view. The test stops here otherwise.
    ASSERT_EQ(image.size(), QSize(120, 80));
    EXPECT_EQ(pixel(image, 10, 20), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 39, 59), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 40, 59), QColor(Qt::white));
    EXPECT_EQ(pixel(image, 9, 20), QColor(Qt::white));
    // The frame lies along the inside of its rectangle.
    EXPECT_EQ(pixel(image, 50, 10), QColor(Qt::blue));
    EXPECT_EQ(pixel(image, 51, 25), QColor(Qt::blue));
    // First pixel past the 2-point line at x 50 and 51, so the inside of the frame is left
    // unfilled.
    EXPECT_EQ(pixel(image, 52, 25), QColor(Qt::white));
    EXPECT_EQ(pixel(image, 89, 39), QColor(Qt::blue));
    EXPECT_EQ(pixel(image, 90, 39), QColor(Qt::white));
    // The subview's own origin is its frame's top-left in the superview.
    EXPECT_EQ(pixel(image, 95, 50), QColor(Qt::green));
    // Last pixel of the subview: 95 + 20 - 1 = 114 and 50 + 20 - 1 = 69.
    EXPECT_EQ(pixel(image, 114, 69), QColor(Qt::green));
    EXPECT_EQ(pixel(image, 94, 50), QColor(Qt::white));

    // The point (100, 60) lies inside the subview's frame, so white there means the superview's
    // background shows through.
    child->setHidden(true);
    EXPECT_EQ(pixel(render(*root), 100, 60), QColor(Qt::white));
}

// An overridden setNeedsDisplay can hold back a redraw, and a request for a part of the view leads
// to a redraw of less than the whole.
TEST(ViewTest, RedrawRequestsGoThroughTheOverridableGate) {
    Window window({50, 50, 100, 100});
    auto view = std::make_shared<Painted>(Rect{0, 0, 100, 100});
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();
    // The first paint comes through the event loop after the window is shown. Waiting for it,
    // draining what is left and then clearing keeps these early paints out of the checks below.
    ASSERT_TRUE(support::runLoopUntil([&] { return !view->dirtyRects.empty(); }));
    support::drainMainThread();
    view->dirtyRects.clear();

    view->awaitingData = true;
    view->setNeedsDisplay();
    // Gives a wrongly queued paint the chance to arrive. Without this the list would be empty
    // simply because no event had been processed.
    support::drainMainThread();
    EXPECT_TRUE(view->dirtyRects.empty());

    view->awaitingData = false;
    view->setNeedsDisplayInRect({10, 20, 5, 5});
    ASSERT_TRUE(support::runLoopUntil([&] { return !view->dirtyRects.empty(); }));
    const Rect dirty = view->dirtyRects.front();
    EXPECT_TRUE(dirty.contains({10, 20}));
    // The full view has an area of 100 * 100 = 10000 and the request one of 25. The check asks
    // just for less than the full area, so the rectangle may be somewhat larger than requested.
    EXPECT_LT(dirty.width * dirty.height, 100.0 * 100.0);
    window.orderOut();
}

// Both views keep their events, so any entry from the root would show that an event had been
// passed on wrongly. The third click must start again at a count of 1.
TEST(ViewTest, DoubleClickArrivesAsMouseDownAndUpWithClickCountTwo) {
    std::vector<Received> log;
    auto root = std::make_shared<Clicks>(Rect{0, 0, 200, 200}, log, true);
    auto child = std::make_shared<Clicks>(Rect{50, 40, 100, 100}, log, true);
    root->addSubview(child);

    // As Qt delivers a double click: press, release, double-click press, release.
    QTest::mouseClick(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    // Adds one mouseDown to the log, with count 2. Its mouseUp comes from the separate release
    // that follows.
    QTest::mouseDClick(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseClick(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));

    std::vector<std::pair<EventType, int>> sequence;
    for (const Received& r : log) {
        sequence.emplace_back(r.type, r.clickCount);
        EXPECT_EQ(r.view, child.get());
        // The location is in the child's own coordinates. In the root's it would be (60, 60).
        EXPECT_EQ(r.location, (Point{10, 20}));
    }
    const std::vector<std::pair<EventType, int>> expected = {
        {EventType::mouseDown, 1}, {EventType::mouseUp, 1},   {EventType::mouseDown, 2},
        {EventType::mouseUp, 2},   {EventType::mouseDown, 1}, {EventType::mouseUp, 1}};
    EXPECT_EQ(sequence, expected);
}

// The child passes events on and the root keeps them, so a single press leaves two entries, the
// child's first. The child's frame starts at (50, 40), so its point (10, 20) becomes (50 + 10, 40
// + 20) = (60, 60) for the root.
TEST(ViewTest, EventsAViewPassesOnReachItsSuperviewInTheSuperviewsCoordinates) {
    std::vector<Received> log;
    auto root = std::make_shared<Clicks>(Rect{0, 0, 200, 200}, log, true);
    auto child = std::make_shared<Clicks>(Rect{50, 40, 100, 100}, log, false);
    root->addSubview(child);

    QTest::mousePress(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    // Stops the test before the indexing below if an entry is lacking.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].view, child.get());
    EXPECT_EQ(log[1].view, root.get());
    EXPECT_EQ(log[1].location, (Point{60, 60}));
    // Completes the press. The checks are over by now, so the entries it adds to the log no longer
    // matter.
    QTest::mouseRelease(child->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
}

// The inner view notes each key and passes it on, and the outer one keeps it, so both must end up
// with the same characters in the same order.
TEST(ViewTest, KeysReachTheFocusedViewAsCharactersAndUnhandledOnesItsSuperview) {
    std::vector<Received> log;
    Window window({50, 50, 200, 200});
    auto outer = std::make_shared<Clicks>(Rect{0, 0, 200, 200}, log, true);
    auto inner = std::make_shared<Clicks>(Rect{10, 10, 50, 50}, log, false);
    // The outer view gets no such call, which is why the window refuses to make it first responder
    // below.
    inner->setAcceptsFirstResponder(true);
    outer->addSubview(inner);
    window.contentView()->addSubview(outer);
    window.makeKeyAndOrderFront();
    ASSERT_TRUE(window.makeFirstResponder(inner.get()));
    EXPECT_FALSE(window.makeFirstResponder(outer.get()));
    // The refused request must leave the focus where it was.
    EXPECT_EQ(window.firstResponder(), inner.get());

    QTest::keyClick(inner->widget(), Qt::Key_Left);
    QTest::keyClick(inner->widget(), Qt::Key_A);
    QTest::keyClick(inner->widget(), Qt::Key_Escape);
    // Keys without a printable character arrive as FunctionKey values, and the A key without Shift
    // as a small letter.
    const std::vector<char32_t> expected = {FunctionKey::leftArrow, U'a', FunctionKey::escape};
    EXPECT_EQ(inner->keys, expected);
    EXPECT_EQ(outer->keys, expected);
    window.orderOut();
}

// The superview holds the last lasting reference to the child, so removal in the handler gives up
// the view while its own event is still being delivered. The delivery must get through this, and
// the view must be gone once it has returned.
TEST(ViewTest, AViewMayLeaveItsSuperviewInsideItsOwnHandler) {
    class Leaving final : public View {
    public:
        using View::View;
        void mouseDown(const Event&) override { removeFromSuperview(); }
    };
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    // Watches the child without keeping it alive. A strong reference here would hide whether the
    // view is really released.
    std::weak_ptr<View> leaving;
    {
        // This reference ends with the block, which leaves the one in the superview's list.
        auto child = std::make_shared<Leaving>(Rect{0, 0, 50, 50});
        leaving = child;
        root->addSubview(child);
    }
    // The temporary strong reference from lock ends with this statement, so it does not prolong
    // the view's life during the press.
    QWidget* widget = leaving.lock()->widget();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(leaving.expired());
    EXPECT_TRUE(root->subviews().empty());
}

// A change of frame is told twice, to the view's own hook and through the notification centre, and
// setting the same frame again is told in neither way.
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
    // The counter's address serves as the observer's identity for the removal below. Giving the
    // view as object limits the count to its own notifications.
    NotificationCenter::defaultCenter().addObserver(&posted, View::frameDidChangeNotification, view.get(),
                                                    [&](const Notification&) { ++posted; });
    view->setFrame({20, 30, 40, 50});
    // Equal to the frame already set, so both counts must stay at 1.
    view->setFrame({20, 30, 40, 50});
    // The callback refers to a local variable, so it is taken out before that variable goes out of
    // scope.
    NotificationCenter::defaultCenter().removeObserver(&posted);

    EXPECT_EQ(view->changes, 1);
    EXPECT_EQ(posted, 1);
    // The size follows the frame while the origin stays at zero. The widget's geometry, by
    // contrast, carries the position in the superview.
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 40, 50}));
    EXPECT_EQ(view->widget()->geometry(), QRect(20, 30, 40, 50));
    EXPECT_EQ(view->superview(), root.get());
}

// The root keeps its default white fill, so the colour seen at (30, 30), inside the child's frame,
// shows how much of the red child is mixed in.
TEST(ViewTest, AlphaBlendsTheViewWithWhatLiesBeneath) {
    auto root = std::make_shared<Painted>(Rect{0, 0, 100, 100});
    auto child = std::make_shared<Painted>(Rect{20, 20, 40, 40});
    child->fill = Color(1, 0, 0);
    root->addSubview(child);

    child->setAlphaValue(0.5);
    EXPECT_EQ(child->alphaValue(), 0.5);
    const QColor half = pixel(render(*root), 30, 30);
    EXPECT_EQ(half.red(), 255);
    // Half red over white gives 0.5 * 0 + 0.5 * 255 = 127.5 for green and blue. The margin of 2
    // allows for rounding, while red is 255 in both colours and needs none.
    EXPECT_NEAR(half.green(), 128, 2);
    EXPECT_NEAR(half.blue(), 128, 2);

    child->setAlphaValue(0);
    EXPECT_EQ(pixel(render(*root), 30, 30), QColor(Qt::white));
    child->setAlphaValue(1);
    EXPECT_EQ(pixel(render(*root), 30, 30), QColor(Qt::red));
}

// The list runs from the bottom view to the top one. All three layers cover the whole root, so the
// pixel at (10, 10) has the colour of the last view in the list.
TEST(ViewTest, SubviewsStackInTheirOrderAndCanBePlacedAndSorted) {
    auto root = std::make_shared<View>(Rect{0, 0, 50, 50});
    const auto layer = [&](Color color) {
        auto view = std::make_shared<Painted>(Rect{0, 0, 50, 50});
        view->fill = color;
        return view;
    };
    auto red = layer(Color(1, 0, 0));
    auto green = layer(Color(0, 1, 0));
    auto blue = layer(Color(0, 0, 1));
    root->addSubview(red);
    root->addSubview(green);
    // Placed directly under green, and so between red and green, not at the bottom.
    root->addSubview(blue, View::Ordering::below, green.get());
    const auto order = [&] {
        std::vector<View*> views;
        for (const auto& view : root->subviews())
            views.push_back(view.get());
        return views;
    };
    EXPECT_EQ(order(), (std::vector<View*>{red.get(), blue.get(), green.get()}));
    EXPECT_EQ(pixel(render(*root), 10, 10), QColor(Qt::green));

    // Red is already a subview. Adding it again moves it, so the list still has three entries.
    root->addSubview(red, View::Ordering::above, blue.get());
    EXPECT_EQ(order(), (std::vector<View*>{blue.get(), red.get(), green.get()}));
    EXPECT_EQ(pixel(render(*root), 10, 10), QColor(Qt::green));

    // Without a sibling to refer to, above means on top of all the others and below means beneath
    // all of them.
    root->addSubview(blue, View::Ordering::above, nullptr);
    EXPECT_EQ(pixel(render(*root), 10, 10), QColor(Qt::blue));
    root->addSubview(blue, View::Ordering::below, nullptr);
    EXPECT_EQ(order().front(), blue.get());

    // Sorted with the red one on top, the others keeping their order.
    root->sortSubviews([&](const View& a, const View& b) { return &a != red.get() && &b == red.get(); });
    EXPECT_EQ(order(), (std::vector<View*>{blue.get(), green.get(), red.get()}));
    EXPECT_EQ(pixel(render(*root), 10, 10), QColor(Qt::red));
}

// The growth is shared among the flexible parts of each axis in proportion to their sizes. With
// width and right margin flexible, the width gets 100 * 100 / (100 + 80) of the 100 extra points.
// Down the side, with all three parts flexible, the 50 extra points are split 10 : 50 : 40, which
// gives a top of 15 and a height of 75.
TEST(ViewTest, SubviewsFollowTheirSuperviewsSizeByTheirAutoresizingMasks) {
    using namespace Autoresizing;
    struct Case {
        unsigned mask;
        Rect after;
    };
    // The superview grows from 200 x 100 to 300 x 150; the subview starts at (20, 10, 100, 50),
    // with margins of 20 and 80 across and 10 and 40 down.
    const Case cases[] = {
        {none, {20, 10, 100, 50}},
        {flexibleWidth | flexibleHeight, {20, 10, 200, 100}},
        {flexibleLeftMargin | flexibleTopMargin, {120, 60, 100, 50}},
        {flexibleRightMargin | flexibleBottomMargin, {20, 10, 100, 50}},
        {flexibleLeftMargin | flexibleRightMargin, {40, 10, 100, 50}},
        {flexibleWidth | flexibleRightMargin, {20, 10, 100 + 100 * 100 / 180.0, 50}},
        {flexibleTopMargin | flexibleHeight | flexibleBottomMargin, {20, 15, 100, 75}},
    };
    for (const Case& c : cases) {
        auto root = std::make_shared<View>(Rect{0, 0, 200, 100});
        auto child = std::make_shared<View>(Rect{20, 10, 100, 50});
        child->setAutoresizingMask(c.mask);
        // The child joins while the root still has its old size, so the resize that follows is
        // what moves it.
        root->addSubview(child);
        root->setFrameSize({300, 150});
        const Rect after = child->frame();
        // Shares such as 10000 / 180 are not exact in floating point, hence the tiny tolerance.
        // The mask is printed to tell which case failed.
        EXPECT_NEAR(after.x, c.after.x, 1e-9) << c.mask;
        EXPECT_NEAR(after.y, c.after.y, 1e-9) << c.mask;
        EXPECT_NEAR(after.width, c.after.width, 1e-9) << c.mask;
        EXPECT_NEAR(after.height, c.after.height, 1e-9) << c.mask;
    }
}

// The resize travels down two levels. The window gains 60 points across and 40 down, the filling
// view takes both, and its own subview puts the 60 into its left margin: 150 + 60 = 210.
TEST(ViewTest, AResizedWindowResizesTheSubviewsOfItsContentViewThatAskForIt) {
    Window window({50, 50, 200, 100});
    auto filling = std::make_shared<Painted>(Rect{0, 0, 200, 100});
    filling->setAutoresizingMask(Autoresizing::flexibleWidth | Autoresizing::flexibleHeight);
    auto grandchild = std::make_shared<View>(Rect{150, 0, 50, 20});
    grandchild->setAutoresizingMask(Autoresizing::flexibleLeftMargin);
    filling->addSubview(grandchild);
    window.contentView()->addSubview(filling);
    window.setFrame({50, 50, 260, 140});
    EXPECT_EQ(filling->frame(), (Rect{0, 0, 260, 140}));
    EXPECT_EQ(grandchild->frame(), (Rect{210, 0, 50, 20}));
}

// The event loop does not run between the call and the check, so a paint that was merely queued
// would not be counted.
TEST(ViewTest, DisplayDrawsAtOnce) {
    Window window({50, 50, 100, 100});
    auto view = std::make_shared<Painted>(Rect{0, 0, 100, 100});
    window.contentView()->addSubview(view);
    window.makeKeyAndOrderFront();
    support::drainMainThread();
    view->dirtyRects.clear();

    view->display();
    ASSERT_EQ(view->dirtyRects.size(), 1u);
    EXPECT_EQ(view->dirtyRects.front(), view->bounds());
    window.orderOut();
}

// A null view stands for the window. The inner view starts at (20 + 30, 10 + 40) = (50, 50) in it,
// so (5, 6) becomes (55, 56). For the other view, which starts at (100, 100), the same point is
// (-45, -44): points outside a view are neither clipped nor refused.
TEST(ViewTest, PointsConvertBetweenViewsAndTheWindow) {
    Window window({50, 50, 300, 200});
    auto outer = std::make_shared<View>(Rect{20, 10, 200, 150});
    auto inner = std::make_shared<View>(Rect{30, 40, 100, 80});
    auto other = std::make_shared<View>(Rect{100, 100, 50, 50});
    outer->addSubview(inner);
    window.contentView()->addSubview(outer);
    window.contentView()->addSubview(other);

    EXPECT_EQ(inner->convertPointToView({5, 6}, nullptr), (Point{55, 56}));
    EXPECT_EQ(inner->convertPointFromView({55, 56}, nullptr), (Point{5, 6}));
    EXPECT_EQ(inner->convertPointToView({5, 6}, outer.get()), (Point{35, 46}));
    EXPECT_EQ(inner->convertPointToView({5.5, 6.25}, other.get()), (Point{-44.5, -43.75}));
    EXPECT_EQ(other->convertPointFromView({5, 6}, inner.get()), (Point{-45, -44}));
}

TEST(ViewTest, TheVisibleRectIsWhatTheSuperviewsDoNotClip) {
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto middle = std::make_shared<View>(Rect{50, 50, 100, 100});
    auto view = std::make_shared<View>(Rect{-20, 10, 60, 60});
    middle->addSubview(view);
    root->addSubview(middle);
    // The middle view shows (0, 0, 50, 50) of itself; the view covers (-20, 10) to (40, 70) of it.
    EXPECT_EQ(view->visibleRect(), (Rect{20, 0, 40, 40}));
    // The middle view shows x 0 to 50, so a view that starts at 60 is clipped away entirely and
    // the result is an empty rectangle.
    view->setFrameOrigin({60, 10});
    EXPECT_EQ(view->visibleRect(), (Rect{}));
}

TEST(ViewTest, TheContextTellsWhetherItDrawsToTheScreen) {
    class Asking final : public View {
    public:
        using View::View;
        std::vector<bool> toScreen;
        void drawRect(GraphicsContext& context, const Rect&) override {
            toScreen.push_back(context.isDrawingToScreen());
        }
    };
    auto view = std::make_shared<Asking>(Rect{0, 0, 20, 20});
    // The image is not needed. Painting through the widget adds the first answer, true.
    render(*view);
    QImage image(20, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    GraphicsContext context({painter});
    // Calls the drawing method directly with a context on a plain image, which adds the second
    // answer, false.
    view->drawRect(context, view->bounds());
    EXPECT_EQ(view->toScreen, (std::vector<bool>{true, false}));
}
