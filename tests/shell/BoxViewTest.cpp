/*
 * Checks a box view through its widget: the pixels it draws, the paints it asks for, and where its
 * mouse downs end up. Drawing is read from a grabbed image and needs no window, while counting
 * repaints needs a window on screen and the main thread drained. The two recording classes below
 * write to logs, so a click can be traced either to the delegate or to the parent view.
 */
#include "shell/BoxView.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"

#include "platform/ui/Window.h"
#include "support/EventLoop.h"
#include "support/PaintRecorder.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Color;
using platform::Rect;

namespace {

// Each call renders the widget anew, so it shows the colours set just before. The coordinates
// count pixels of the image, which equal points at a device pixel ratio of one.
QColor pixel(BoxView& box, int x, int y) {
    return box.widget()->grab().toImage().pixelColor(x, y);
}

// Stands above the box in the view tree and records the mouse downs that the box passes on.
class Parent final : public platform::View {
public:
    using View::View;
    std::vector<std::string> log;
    void mouseDown(const platform::Event&) override { log.push_back("parent down"); }
    void rightMouseDown(const platform::Event&) override { log.push_back("parent right down"); }
};

class Delegate final : public BoxDelegate {
public:
    std::vector<std::string> log;
    void boxMouseDown(const platform::Event&, BoxView&) override { log.push_back("box down"); }
    void boxRightMouseDown(const platform::Event&, BoxView&) override { log.push_back("box right down"); }
};

} // namespace

TEST(BoxViewTest, TheFrameLiesInsideTheBoundsOnePointWideUpToOne) {
    struct Case {
        double lineWidth;
        int frameWidth;
    };
    // Widths of 0 and 0.5 still draw a frame of one point.
    for (const Case c : {Case{0, 1}, Case{0.5, 1}, Case{1, 1}, Case{4, 4}}) {
        SCOPED_TRACE(c.lineWidth);
        BoxView box(Rect{0, 0, 60, 40});
        box.setBgColor(Color(1, 0, 0));
        box.setFrameColor(Color(0, 0, 1));
        box.setLineWidth(c.lineWidth);
        // With a width of 4, columns 0 to 3 and 56 to 59 and rows 36 to 39 have to be blue.
        for (int inset = 0; inset < c.frameWidth; ++inset) {
            EXPECT_EQ(pixel(box, inset, 20), QColor(0, 0, 255));
            EXPECT_EQ(pixel(box, 59 - inset, 20), QColor(0, 0, 255));
            EXPECT_EQ(pixel(box, 30, 39 - inset), QColor(0, 0, 255));
        }
        // The first pixel further in has the fill, so the frame is no thicker than expected: at
        // width 4 that is column 4 and row 35.
        EXPECT_EQ(pixel(box, c.frameWidth, 20), QColor(255, 0, 0));
        EXPECT_EQ(pixel(box, 30, 39 - c.frameWidth), QColor(255, 0, 0));
    }
}

TEST(BoxViewTest, OnlyAChangedColourRedrawsTheBox) {
    platform::Window window(Rect{40, 40, 200, 100});
    auto box = std::make_shared<BoxView>(Rect{10, 10, 60, 40});
    window.setContentView(std::make_shared<platform::View>(Rect{0, 0, 200, 100}));
    window.contentView()->addSubview(box);
    box->setBgColor(Color(1, 0, 0));
    window.makeKeyAndOrderFront();
    // The first paint of the new window has to be over before the recorder exists, or it would
    // count for the first step.
    support::drainMainThread();
    support::PaintRecorder recorder(box->widget());
    struct Step {
        const char* what;
        std::optional<Color> bg, frame;
        bool redraws;
    };
    // The steps build on each other: each is compared with the colours the one before left,
    // starting from a red fill and no frame.
    const Step steps[] = {
        {"the same fill", Color(1, 0, 0), std::nullopt, false},
        {"another fill", Color(0, 1, 0), std::nullopt, true},
        {"no fill after one", std::nullopt, std::nullopt, true},
        {"a frame colour", std::nullopt, Color(0, 0, 1), true},
        {"the same frame colour", std::nullopt, Color(0, 0, 1), false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        recorder.paints = 0;
        box->setBgColor(step.bg);
        box->setFrameColor(step.frame);
        // Paints are delivered later through the event loop, so they are counted only after
        // draining it. Several requests can merge into one paint, hence the test for more than
        // none.
        support::drainMainThread();
        EXPECT_EQ(recorder.paints > 0, step.redraws);
    }
    window.close();
}

TEST(BoxViewTest, MouseDownsGoToTheDelegateOrOnUpTheChain) {
    auto parent = std::make_shared<Parent>(Rect{0, 0, 200, 100});
    auto box = std::make_shared<BoxView>(Rect{10, 10, 60, 40});
    parent->addSubview(box);
    const auto click = [&] {
        QTest::mouseClick(box->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseClick(box->widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    };
    click();
    EXPECT_EQ(parent->log, (std::vector<std::string>{"parent down", "parent right down"}));

    auto delegate = std::make_shared<Delegate>();
    box->setDelegate(delegate);
    // Drops the two entries from the first round, so that an empty log below proves the delegate
    // kept the clicks from the parent.
    parent->log.clear();
    click();
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"box down", "box right down"}));
    EXPECT_TRUE(parent->log.empty());
}

TEST(BoxViewTest, TheFocusIsTakenOnlyWhenAllowed) {
    BoxView box;
    EXPECT_FALSE(box.allowFirstResponder());
    EXPECT_FALSE(box.acceptsFirstResponder());
    box.setAllowFirstResponder(true);
    EXPECT_TRUE(box.acceptsFirstResponder());
}
