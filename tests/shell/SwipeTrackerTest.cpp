/*
 * Checks with a table how SwipeTracker turns scroll deltas into a fraction of a page and which
 * whole page it settles on.
 */
#include "shell/SwipeTracker.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SwipeTrackerTest, TheAmountFollowsTheDistanceInsideItsLimitsAndDirection) {
    struct Case {
        const char* what;
        double minimum, maximum;
        std::vector<double> deltas;
        double amount, settled;
    };
    // With pages of 400 points, -150 and -80 give -230 / 400 = -0.575, past half, so it settles at
    // -1. The overshoot of -600 is held at -400, so 300 back leaves -100, or -0.25.
    const Case cases[] = {
        {"a quarter page towards the next page", -1, 1, {-50, -50}, -0.25, 0},
        {"past half a page the turn completes", -1, 1, {-150, -80}, -0.575, -1},
        {"more than a page stops at one", -1, 1, {-300, -300}, -1, -1},
        {"towards the previous page", -1, 1, {120, 120}, 0.6, 1},
        {"no page before: a swipe that way does not move", -1, 0, {150, 150}, 0, 0},
        {"the direction is locked to the first one", -1, 1, {-100, 300}, 0, 0},
        {"an overshoot is not stored up", -1, 1, {-600, 300}, -0.25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tracker for each row, since the distance and locked direction would carry over.
        SwipeTracker tracker(c.minimum, c.maximum, 400);
        for (double delta : c.deltas)
            tracker.scrolled(delta);
        EXPECT_DOUBLE_EQ(tracker.amount(), c.amount);
        EXPECT_EQ(tracker.settledAmount(), c.settled);
    }
}
