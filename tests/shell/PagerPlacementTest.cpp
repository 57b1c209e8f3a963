/*
 * Checks where three pages lie and how opaque they are in a frame of 400 by 300, at rest and
 * during a swipe. The swipe amount is a fraction of the width, negative for forward and positive
 * for back. dragStep answers with a placement, or with a turn once the amount reaches a full
 * width.
 */
#include "shell/PagerPlacement.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

const Rect frame{0, 0, 400, 300};

} // namespace

TEST(PagerPlacementTest, AtRestThePreviousPageLiesOneWidthLeftAndTheNextIsTransparent) {
    const PagerPlacement rest = restingPlacement(frame);
    EXPECT_EQ(rest.previous, (PagePlacement{{-400, 0, 400, 300}, 1}));
    EXPECT_EQ(rest.current, (PagePlacement{frame, 1}));
    // The next page already lies in the frame, so a forward swipe only has to fade it in.
    EXPECT_EQ(rest.next, (PagePlacement{frame, 0}));
}

TEST(PagerPlacementTest, ASwipeAmountPlacesThePagesOrTurns) {
    struct Case {
        const char* what;
        double amount;
        // Tells whether there is a page on the side the swipe goes to. Without one the neighbours
        // keep their resting places.
        bool pageThere;
        DragStep::Turn turn;
        PagePlacement previous, current, next;
    };
    // A quarter of 400 is 100: forward puts the current page at -100 and the next at opacity 0.25.
    // Back brings the previous page from -400 to -300 and takes the current one down to 0.75.
    const Case cases[] = {
        {"forward a quarter: the current page slides left over the next fading in",
         -0.25,
         true,
         DragStep::Turn::none,
         {{-400, 0, 400, 300}, 1},
         {{-100, 0, 400, 300}, 1},
         {frame, 0.25}},
        {"back a quarter: the previous page comes in over the current fading out",
         0.25,
         true,
         DragStep::Turn::none,
         {{-300, 0, 400, 300}, 1},
         {frame, 0.75},
         {frame, 0}},
        {"towards a missing next page only the current page moves",
         -0.25,
         false,
         DragStep::Turn::none,
         {{-400, 0, 400, 300}, 1},
         {{-100, 0, 400, 300}, 1},
         {frame, 0}},
        {"towards a missing previous page only the current page moves",
         0.5,
         false,
         DragStep::Turn::none,
         {{-400, 0, 400, 300}, 1},
         {{200, 0, 400, 300}, 1},
         {frame, 0}},
        {"0 puts all three back at rest",
         0,
         true,
         DragStep::Turn::none,
         {{-400, 0, 400, 300}, 1},
         {frame, 1},
         {frame, 0}},
        {"a full amount forward turns", -1, true, DragStep::Turn::forward, {}, {}, {}},
        {"a full amount back turns", 1, true, DragStep::Turn::back, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DragStep step = dragStep(frame, c.amount, c.pageThere);
        EXPECT_EQ(step.turn, c.turn);
        // The empty placements in the turning rows are fillers and are not compared.
        if (c.turn != DragStep::Turn::none) continue;
        EXPECT_EQ(step.placement.previous, c.previous);
        EXPECT_EQ(step.placement.current, c.current);
        EXPECT_EQ(step.placement.next, c.next);
    }
}
