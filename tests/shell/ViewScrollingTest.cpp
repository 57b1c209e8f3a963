/*
 * Checks that scrollRangeToVisible and scrollToY move a real scroll view to the computed place.
 * Each case runs twice from the same start, without and with animation. Both the clip view's
 * origin and the colour drawn at the top of the viewport are compared, so a position that changes
 * without a matching repaint fails. In the animated run only the jump shows until finishAnimations
 * completes the move.
 */
#include "shell/ViewScrolling.h"

#include "platform/ui/detail/ViewWidget.h"

#include "platform/ui/ClipView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/BandedView.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform;
using support::BandedView;

namespace {

// A window of 200 x 100 whose scroll view shows a banded document 2000 points tall.
class ViewScrollingTest : public testing::Test {
protected:
    void SetUp() override {
        window.setContentView(scroll);
        scroll->setDocumentView(document);
        window.makeKeyAndOrderFront();
        // The expected positions assume a viewport of exactly 100 points, so a different height
        // stops the test before its cases run.
        ASSERT_EQ(clip().bounds().height, 100);
    }

    ClipView& clip() { return *scroll->contentView(); }
    double top() { return clip().bounds().y; }
    // The document band shown at the top of the viewport.
    int bandAtTop() { return BandedView::bandOf(scroll->widget()->grab().toImage().pixelColor(5, 0)); }

    Window window{{50, 50, 200, 100}};
    std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>();
    std::shared_ptr<BandedView> document = std::make_shared<BandedView>(Rect{0, 0, 200, 2000});
};

// jumpedTo is where the animated run stands before the animation advances; it equals start when
// there is no jump.
struct Case {
    const char* name;
    double start;
    std::function<void(View&, bool animated)> scroll;
    double jumpedTo;
    double target;
};

TEST_F(ViewScrollingTest, ScrollsTheClipViewToTheComputedTarget) {
    // For y 1995 the target is held at 2000 - 100 = 1900, and the jump stops 200 points before it,
    // at 1700. From 0 to 100 is too short for a jump, so jumpedTo stays 0.
    const Case cases[] = {
        {"visible band", 300, [](View& v, bool a) { scrollRangeToVisible(v, 320, 50, a); }, 300, 300},
        {"band just below", 300, [](View& v, bool a) { scrollRangeToVisible(v, 390, 30, a); }, 300, 320},
        {"tall band", 300, [](View& v, bool a) { scrollRangeToVisible(v, 500, 150, a); }, 350, 500},
        {"band at the end", 300, [](View& v, bool a) { scrollRangeToVisible(v, 1980, 40, a); }, 1750, 1900},
        {"band ten heights down", 0, [](View& v, bool a) { scrollRangeToVisible(v, 1000, 100, a); }, 850,
         1000},
        {"y ten heights down", 0, [](View& v, bool a) { scrollToY(v, 1000, a); }, 800, 1000},
        {"y ten heights up", 1500, [](View& v, bool a) { scrollToY(v, 500, a); }, 700, 500},
        {"y one height down", 0, [](View& v, bool a) { scrollToY(v, 100, a); }, 0, 100},
        {"y past the end", 0, [](View& v, bool a) { scrollToY(v, 1995, a); }, 1700, 1900},
    };
    for (const Case& c : cases) {
        clip().setBoundsOrigin({0, c.start});
        // Without animation the view goes straight to the target and does not stop at the jump's
        // position.
        c.scroll(*document, false);
        EXPECT_EQ(top(), c.target) << c.name;
        EXPECT_EQ(bandAtTop(), BandedView::bandAt(c.target)) << c.name;

        // The first run ended at the target, so the start has to be set again or the second would
        // have nothing to scroll.
        clip().setBoundsOrigin({0, c.start});
        c.scroll(*document, true);
        EXPECT_EQ(top(), c.jumpedTo) << c.name << " (animated, before it runs)";
        EXPECT_EQ(bandAtTop(), BandedView::bandAt(c.jumpedTo)) << c.name;
        // Completes the animation at once, so the test does not depend on timing.
        clip().finishAnimations();
        EXPECT_EQ(top(), c.target) << c.name << " (animated)";
        EXPECT_EQ(bandAtTop(), BandedView::bandAt(c.target)) << c.name;
    }
}

TEST_F(ViewScrollingTest, AViewOutsideAnyScrollViewIsLeftAlone) {
    auto outside = std::make_shared<View>(Rect{0, 0, 50, 500});
    // The content view is the scroll view itself, so this view is added directly to it and is not
    // part of the scrolled document.
    window.contentView()->addSubview(outside);
    clip().setBoundsOrigin({0, 300});
    scrollToY(*outside, 100, false);
    scrollRangeToVisible(*outside, 400, 20, true);
    // The scroll view lies in no other scroll view, so asking it to scroll must not move its own
    // document.
    scrollToY(*scroll, 100, false);
    EXPECT_EQ(top(), 300);
}

} // namespace
