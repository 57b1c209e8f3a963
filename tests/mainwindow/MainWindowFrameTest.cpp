/*
 * Checks the rules that size and place the main window, as plain arithmetic on rectangles with no
 * window involved. A minimum width follows from the sidebars shown, and a frame is then fitted to
 * the size limits and to the visible part of a screen. Further tests choose that screen, limit a
 * zoom to the vertical direction, and show and hide a sidebar as a round trip. The y axis points
 * down, so a panel at the top raises the visible frame's y.
 */
#include "mainwindow/MainWindowFrame.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Screen;
namespace Frame = MainWindowFrame;

namespace {

// A 1920 x 1200 screen with a 40-point panel at the top, and a second screen to its right.
const Screen primary{{0, 0, 1920, 1200}, {0, 40, 1920, 1160}};
// Starts at x = 1920, exactly where the first screen ends, so a frame can straddle the two. It has
// no panel: its visible frame is its whole area.
const Screen second{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}};

} // namespace

// The content takes 750 and each sidebar adds its width: 750 + 208 + 208 = 1166 and 750 + 208 =
// 958. With a 40-point sidebar the sum is 790, so the floor of 820 applies.
TEST(MainWindowFrameTest, TheMinimumWidthCountsTheShownSidebarsAndNeverFallsBelow820) {
    EXPECT_EQ(Frame::minimumWidth(208, 208), 1166);
    EXPECT_EQ(Frame::minimumWidth(208, 0), 958);
    EXPECT_EQ(Frame::minimumWidth(0, 0), 820);
    EXPECT_EQ(Frame::minimumWidth(40, 0), 820);
}

// The size is settled first, then the position. Height is kept between 700 and 3000 and width
// between the given minimum and 3000, but the visible frame wins over both. A frame hanging over
// an edge is moved, not cut: 900 wide at x = 1500 goes to 1920 - 900 = 1020.
TEST(MainWindowFrameTest, AFrameIsFittedToTheLimitsAndToTheVisibleFrame) {
    struct Case {
        const char* what;
        Rect frame;
        double minimumWidth;
        Rect visible;
        Rect clamped;
    };
    // Larger than the maximum size in both directions, so in the cases using it only the size
    // limits act.
    const Rect big{0, 0, 5000, 5000};
    const Case cases[] = {
        {"too narrow with both sidebars", {100, 100, 700, 800}, 1166, big, {100, 100, 1166, 800}},
        {"too narrow without sidebars", {100, 100, 700, 800}, 820, big, {100, 100, 820, 800}},
        {"too short", {100, 100, 900, 300}, 820, big, {100, 100, 900, 700}},
        {"too tall for the maximum", {0, 0, 900, 4000}, 820, big, {0, 0, 900, 3000}},
        {"too tall for the screen", {0, 0, 900, 4000}, 820, primary.visibleFrame, {0, 40, 900, 1160}},
        {"too wide", {0, 0, 3500, 800}, 820, big, {0, 0, 3000, 800}},
        {"past the right edge", {1500, 100, 900, 800}, 820, primary.visibleFrame, {1020, 100, 900, 800}},
        {"above the visible frame's top", {100, 0, 900, 800}, 820, primary.visibleFrame, {100, 40, 900, 800}},
        {"below the visible frame's bottom",
         {100, 900, 900, 800},
         820,
         primary.visibleFrame,
         {100, 400, 900, 800}},
        {"left of the second screen's visible frame",
         {1800, 10, 900, 800},
         820,
         second.visibleFrame,
         {1920, 10, 900, 800}},
        {"a minimum wider than the screen gives the screen's width",
         {0, 40, 900, 800},
         1166,
         {0, 0, 1024, 600},
         {0, 0, 1024, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Frame::clamped(c.frame, c.minimumWidth, c.visible), c.clamped);
    }
    EXPECT_EQ(Frame::minimumSize(1166, primary.visibleFrame), (platform::Size{1166, 700}));
    // On a small screen the minimum itself gives way, or the window could not fit: 1166 x 700
    // becomes 1024 x 600.
    EXPECT_EQ(Frame::minimumSize(1166, {0, 0, 1024, 600}), (platform::Size{1024, 600}));
}

TEST(MainWindowFrameTest, TheScreenIsTheOneThatHoldsMostOfTheFrame) {
    const std::vector<Screen> screens{primary, second};
    EXPECT_EQ(Frame::visibleFrameFor({100, 100, 800, 600}, screens), primary.visibleFrame);
    // From x = 1800, 120 points of the width lie on the first screen and 680 on the second. From
    // 1500 it is 420 against 380, so the first one wins.
    EXPECT_EQ(Frame::visibleFrameFor({1800, 100, 800, 600}, screens), second.visibleFrame);
    EXPECT_EQ(Frame::visibleFrameFor({1500, 100, 800, 600}, screens), primary.visibleFrame);
    // A frame touching no screen falls back to the first in the list, and with no screens at all
    // the frame itself is returned.
    EXPECT_EQ(Frame::visibleFrameFor({-3000, -3000, 800, 600}, screens), primary.visibleFrame);
    EXPECT_EQ(Frame::visibleFrameFor({5, 6, 7, 8}, {}), (Rect{5, 6, 7, 8}));
}

TEST(MainWindowFrameTest, AZoomChangesOnlyTheHeight) {
    // Position and width stay at 300 and 900, while y and height come from the visible frame. In
    // the next check the height stops at the maximum of 3000.
    EXPECT_EQ(Frame::zoomed({300, 200, 900, 700}, primary.visibleFrame), (Rect{300, 40, 900, 1160}));
    EXPECT_EQ(Frame::zoomed({300, 200, 900, 700}, {0, 0, 4000, 4000}), (Rect{300, 0, 900, 3000}));
    // A zoom is accepted when it keeps x and width, and refused when the proposed frame would also
    // widen the window.
    EXPECT_TRUE(Frame::shouldZoom({300, 200, 900, 700}, {300, 40, 900, 1160}));
    EXPECT_FALSE(Frame::shouldZoom({300, 200, 900, 700}, {0, 40, 1920, 1160}));
}

TEST(MainWindowFrameTest, HidingASidebarGivesBackWhatShowingItTook) {
    struct Case {
        const char* what;
        Rect before;
        double minimumWidth;
        Frame::SidebarDeltas deltas;
    };
    const Case cases[] = {
        {"a window wide enough does not grow", {100, 100, 1200, 800}, 1166, {0, 0}},
        {"a window at its minimum grows by the sidebar", {100, 100, 958, 800}, 1166, {0, 208}},
        {"at the right edge it grows and moves left", {900, 100, 958, 800}, 1166, {-146, 208}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Third case: 958 grows to 1166, which fits only from x = 1920 - 1166 = 754. The deltas
        // are therefore 754 - 900 = -146 for x and 1166 - 958 = 208 for the width.
        const Rect shown = Frame::clamped(c.before, c.minimumWidth, primary.visibleFrame);
        const Frame::SidebarDeltas deltas = Frame::shownSidebarDeltas(c.before, shown);
        EXPECT_EQ(deltas, c.deltas);
        // Hiding subtracts the deltas and then clamps with 958, the minimum for one sidebar. The
        // third case goes back to x = 754 + 146 = 900 and width 958. The first case has zero
        // deltas, so its window keeps its 1200.
        const Rect hidden =
            Frame::clamped(Frame::hiddenSidebarFrame(shown, deltas), 958, primary.visibleFrame);
        EXPECT_EQ(hidden, c.before);
    }
}
