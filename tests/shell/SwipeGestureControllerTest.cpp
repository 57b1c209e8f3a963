/*
 * Feeds a SwipeGestureController made-up scroll-wheel events and watches the pages of the pager it
 * drives. The deltas of a gesture add up to the distance the pages have moved, and the ended event
 * decides between turning the page and putting everything back. The delegate's position shows the
 * outcome: it stays at 10 or goes to 11 for the next page.
 */
#include "shell/SwipeGestureController.h"

#include "shell/PagerFixture.h"

#include <gtest/gtest.h>

using platform::EventPhase;
using platform::Rect;

namespace {

// A negative dx moves the pages left, towards the next page.
platform::Event scroll(EventPhase phase, double dx, double dy = 0) {
    platform::Event event;
    event.type = platform::EventType::scrollWheel;
    event.phase = phase;
    event.scrollingDeltaX = dx;
    event.scrollingDeltaY = dy;
    event.hasPreciseScrollingDeltas = true;
    return event;
}

class SwipeGestureControllerTest : public fixture::PagerTest {
protected:
    // The base SetUp has to come first, as the pager is used right after it; the pages are laid
    // out before the controller gets the pager.
    void SetUp() override {
        PagerTest::SetUp();
        pager->resetPages();
        swipe.setPagingView(pager.get());
    }
    SwipeGestureController swipe;
};

} // namespace

TEST_F(SwipeGestureControllerTest, ASwipePastHalfAPageTurnsWhenTheFingersLift) {
    const double w = pager->frame().width;
    swipe.scrollWheel(scroll(EventPhase::began, -w * 0.1));
    EXPECT_TRUE(swipe.swipeInProgress());
    EXPECT_EQ(pager->currView()->frame().x, -w * 0.1);
    swipe.scrollWheel(scroll(EventPhase::changed, -w * 0.5));
    // The two deltas add up to 0.6 of a page, and the next page's opacity equals that fraction.
    EXPECT_DOUBLE_EQ(pager->nextView()->alphaValue(), 0.6);
    swipe.scrollWheel(scroll(EventPhase::ended, 0));
    EXPECT_FALSE(swipe.swipeInProgress());
    EXPECT_EQ(delegate.position, 11);
    // After the turn the current view is again the one at the resting place.
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, pager->frame().height}));
}

TEST_F(SwipeGestureControllerTest, AShortSwipePutsEveryPageBack) {
    const double w = pager->frame().width;
    const Rect rest{0, 0, w, pager->frame().height};
    swipe.scrollWheel(scroll(EventPhase::began, w * 0.3));
    // The previous page rests one width to the left, so a shift of 0.3 widths puts it at -w + 0.3w
    // = -0.7w.
    EXPECT_EQ(pager->prevView()->frame().x, -w * 0.7);
    swipe.scrollWheel(scroll(EventPhase::ended, 0));
    EXPECT_EQ(delegate.position, 10);
    EXPECT_EQ(pager->prevView()->frame(), rest.offsetBy(-w, 0));
    EXPECT_EQ(pager->currView()->frame(), rest);
    EXPECT_EQ(pager->currView()->alphaValue(), 1);
    EXPECT_EQ(pager->nextView()->alphaValue(), 0);
}

TEST_F(SwipeGestureControllerTest, ASwipeTowardsTheEndOfTheContentDoesNotMove) {
    // With no page before this one, a swipe to the right has nothing to bring in, even at 400
    // points in total.
    delegate.before = false;
    const Rect rest = pager->currView()->frame();
    swipe.scrollWheel(scroll(EventPhase::began, 100));
    swipe.scrollWheel(scroll(EventPhase::changed, 300));
    EXPECT_EQ(pager->currView()->frame(), rest);
    swipe.scrollWheel(scroll(EventPhase::ended, 0));
    EXPECT_EQ(delegate.position, 10);
}

TEST_F(SwipeGestureControllerTest, ASecondGestureStartsNothingWhileASwipeMovesThePages) {
    // The first event of an upward gesture that the scroll view then kept.
    swipe.scrollWheel(scroll(EventPhase::began, 0, 0));
    // The began event alone starts the swipe, even with no distance.
    EXPECT_TRUE(swipe.swipeInProgress());
    swipe.scrollWheel(scroll(EventPhase::began, 0, 0));
    swipe.scrollWheel(scroll(EventPhase::changed, -20));
    const double moved = pager->currView()->frame().x;
    EXPECT_EQ(moved, -20);
    // The second gesture's movement goes on with the first swipe's distance.
    swipe.scrollWheel(scroll(EventPhase::began, 0, 0));
    // A new began has not reset the distance: -20 + 10 leaves the page at -10, too little to turn
    // it.
    swipe.scrollWheel(scroll(EventPhase::changed, 10));
    EXPECT_EQ(pager->currView()->frame().x, moved + 10);
    swipe.scrollWheel(scroll(EventPhase::ended, 0));
    EXPECT_FALSE(swipe.swipeInProgress());
    EXPECT_EQ(delegate.position, 10);
}
