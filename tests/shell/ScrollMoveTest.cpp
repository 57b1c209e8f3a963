/*
 * Checks with a table of cases where scrollMove sends a view 100 points tall, and whether it first
 * jumps closer to the target. Targets stay between 0 and the document height less 100, and an
 * empty result means that nothing moves. In these rows a jump appears once the distance exceeds
 * 150 points for a band or 200 for a y, and it lands that far short of the target.
 */
#include "shell/ScrollMove.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// GoogleTest finds this through the namespace of ScrollMove, so it has to stand outside the
// unnamed namespace below.
void PrintTo(const ScrollMove& move, std::ostream* out) {
    *out << "target " << move.target;
    if (move.jumpFirst) *out << " after a jump to " << *move.jumpFirst;
}

namespace {

constexpr auto range = ScrollMode::rangeToVisible;
constexpr auto toY = ScrollMode::toY;

// For a range, y and height give the band in document coordinates; the toY rows leave height at 0.
struct Case {
    const char* name;
    double top;
    double documentHeight;
    double y;
    double height;
    ScrollMode mode;
    std::optional<ScrollMove> expected;
};

// The visible area is 100 points tall throughout.
TEST(ScrollMoveTest, TargetsAndJumps) {
    const std::optional<ScrollMove> none;
    // A band from 390 to 420 must end at the bottom edge, so the top becomes 420 - 100 = 320. A
    // band at 1980 is held at 2000 - 100 = 1900, which is 1600 away from 300, so the jump goes to
    // 1900 - 150 = 1750.
    const Case cases[] = {
        {"band inside the visible area", 300, 2000, 320, 50, range, none},
        {"band filling the visible area", 300, 2000, 300, 100, range, none},
        {"band just below that fits goes to the bottom edge", 300, 2000, 390, 30, range, ScrollMove{320, {}}},
        {"band above goes to the top edge", 300, 2000, 250, 30, range, ScrollMove{250, {}}},
        {"band taller than the visible area goes to the top edge", 300, 2000, 500, 150, range,
         ScrollMove{500, 350}},
        {"band as tall as the visible area goes to the top edge", 0, 2000, 150, 100, range,
         ScrollMove{150, {}}},
        {"band near the end stops at the document's end", 300, 2000, 1980, 40, range, ScrollMove{1900, 1750}},
        {"band above the document's start stops at 0", 300, 2000, -50, 20, range, ScrollMove{0, 150}},
        {"ten visible heights down jump to 1.5 before", 0, 2000, 1000, 100, range, ScrollMove{1000, 850}},
        {"ten visible heights up jump to 1.5 before", 1500, 2000, 500, 20, range, ScrollMove{500, 650}},
        {"one visible height animates the whole way", 0, 2000, 150, 50, range, ScrollMove{100, {}}},
        {"band below a document shorter than the view", 0, 60, 120, 10, range, none},

        {"y inside the visible area still goes to the top", 300, 2000, 320, 0, toY, ScrollMove{320, {}}},
        {"y at the top does nothing", 500, 2000, 500, 0, toY, none},
        {"ten visible heights down jump to 2 before", 0, 2000, 1000, 0, toY, ScrollMove{1000, 800}},
        {"two visible heights animate the whole way", 0, 2000, 200, 0, toY, ScrollMove{200, {}}},
        {"y near the end stops at the document's end", 0, 2000, 1950, 0, toY, ScrollMove{1900, 1700}},
        {"y above the start stops at 0", 300, 2000, -30, 0, toY, ScrollMove{0, 200}},
        {"y in a document shorter than the view", 0, 60, 30, 0, toY, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrollMove(c.top, 100, c.documentHeight, c.y, c.height, c.mode), c.expected) << c.name;
}

} // namespace
