/*
 * Checks the arithmetic of a week's layout without opening a window: column widths, the minute
 * scale, boxes and frames, the way back from a point to a day and minute, and two rules on day
 * codes. The geometry tests build a layout with WeeklyLayout::forFrame and compare it with numbers
 * worked out by hand. Where a rule has a limit, the tables take values on both sides of it.
 */
#include "schedule/WeeklyLayout.h"

#include <gtest/gtest.h>

using platform::Rect;

TEST(WeeklyLayout, ColumnsOfTheFullAndTheReducedLayout) {
    struct Case {
        double width;
        double rightMargin;
        bool reduced;
        double labelColumnWidth;
        double columnWidth;
    };
    // The full layout holds while its columns are at least 70 points wide: (550 - 48 - 12) / 7 is
    // exactly 70, and 549.9 falls just short, so the label column shrinks to 43. With a right
    // margin of 5 the same limit lies at a width of 543.
    for (const Case& c : {Case{700, 12, false, 48, (700.0 - 48 - 12) / 7},
                          {550, 12, false, 48, (550.0 - 48 - 12) / 7},
                          {549.9, 12, true, 43, (549.9 - 43 - 12) / 7},
                          {540, 12, true, 43, (540.0 - 43 - 12) / 7},
                          // A print page keeps 5 points on the right.
                          {543, 5, false, 48, (543.0 - 48 - 5) / 7},
                          {542, 5, true, 43, (542.0 - 43 - 5) / 7}}) {
        const auto layout = WeeklyLayout::forFrame({c.width, 700}, c.rightMargin, 12, true, pageLeastRange);
        EXPECT_EQ(layout.reducedWidth, c.reduced) << c.width;
        EXPECT_DOUBLE_EQ(layout.labelColumnWidth, c.labelColumnWidth) << c.width;
        EXPECT_DOUBLE_EQ(layout.columnWidth, c.columnWidth) << c.width;
        // The seven columns must fill the space up to the right margin exactly, whichever label
        // width was used.
        EXPECT_DOUBLE_EQ(layout.columnsEnd(), c.width - c.rightMargin) << c.width;
    }
}

TEST(WeeklyLayout, FittedAndScrollingScales) {
    const auto fitted = WeeklyLayout::forFrame({700, 700}, 12, 12, true, {300, 1440});
    // Fitting spreads the 1140 minutes from 300 to 1440 over the height less 12 points at the top
    // and bottom: 676 / 1140 is about 0.593. Scrolling keeps 1.5 points per minute whatever the
    // height, which leaves room for a finer grid.
    EXPECT_NEAR(fitted.axis.pointsPerMinute, 0.593, 0.001);
    EXPECT_EQ(gridStep(fitted.axis.pointsPerMinute, false), 60);
    const auto scrolling = WeeklyLayout::forFrame({700, 700}, 12, 12, false, {300, 1440});
    EXPECT_DOUBLE_EQ(scrolling.axis.pointsPerMinute, 1.5);
    EXPECT_EQ(gridStep(scrolling.axis.pointsPerMinute, false), 15);
}

TEST(WeeklyLayout, BoxesAndFrames) {
    const auto layout = WeeklyLayout::forFrame({712, 1000}, 12, 12, false, {300, 1440});
    EXPECT_DOUBLE_EQ(layout.columnWidth, 93.142857142857139);
    const double c = layout.columnWidth;
    // Minute 360 is 60 after the start of the range, so the box begins 60 * 1.5 = 90 points below
    // the top margin, and its 90 minutes make it 135 high.
    EXPECT_EQ(layout.sessionBox(3, 360, 90), (Rect{48 + 3 * c, 12 + 90, c, 135}));
    EXPECT_EQ(layout.todayFrame(3, 1000), (Rect{48 + 3 * c, 3, c, 994}));
    // A selection is inset by 1 point at the top and bottom, but by 3 when the last argument is
    // true, which makes it coincide with today's frame.
    EXPECT_EQ(layout.selectionFrame(4, 1000, false), (Rect{48 + 4 * c, 1, c, 998}));
    EXPECT_EQ(layout.selectionFrame(3, 1000, true), (Rect{48 + 3 * c, 3, c, 994}));
    // Three past days cover columns 0 to 2, from the end of the label column and over the full
    // height.
    EXPECT_EQ(layout.pastOverlay(3, 1000), (Rect{48, 0, 3 * c, 1000}));
}

TEST(WeeklyLayout, GridPoints) {
    const auto layout = WeeklyLayout::forFrame({712, 1000}, 12, 12, false, {300, 1440});
    using P = WeeklyLayout::GridPoint;
    struct Case {
        platform::Point point;
        std::optional<P> hit;
    };
    const double c = layout.columnWidth;
    // The left and top edges belong to the grid, the right and bottom ones don't. The columns end
    // at 48 + 7c = 700 and the minutes at 12 + 1140 * 1.5 = 1722, so a point just inside that
    // corner is day 6, minute 1439. A point exactly on a column's boundary counts for the column
    // to its right.
    for (const Case& k : {Case{{48, 12}, P{0, 300}},
                          {{48 + c - 0.01, 12 + 1.5 * 60}, P{0, 360}},
                          {{48 + c, 12 + 1.5 * 60}, P{1, 360}},
                          {{700 - 0.01, 12 + 1710 - 0.01}, P{6, 1439}},
                          {{47.9, 100}, std::nullopt},
                          {{700, 100}, std::nullopt},
                          {{100, 11.9}, std::nullopt},
                          {{100, 12 + 1710}, std::nullopt}})
        EXPECT_EQ(layout.gridPointAt(k.point), k.hit) << k.point.x << "," << k.point.y;
}

TEST(WeeklyLayout, PastDaysOfTheWeek) {
    const DayCode sunday = makeDayCode(2026, 5, 3);
    const DayCode saturday = makeDayCode(2026, 5, 9);
    struct Case {
        DayCode today;
        int past;
    };
    // Today itself isn't past, so Saturday gives 6, and only a day after the week gives 7. A day
    // before the week gives 0, not a negative count.
    for (const Case& c : {Case{makeDayCode(2026, 5, 6), 3}, // Wednesday
                          {sunday, 0},
                          {saturday, 6},
                          {makeDayCode(2026, 5, 10), 7},
                          {makeDayCode(2026, 5, 2), 0}})
        EXPECT_EQ(pastDayCount(sunday, saturday, c.today), c.past) << c.today;
}

TEST(WeeklyLayout, WeekRangeHoldsForAnyCodes) {
    // Both bounds are Sundays that name whole weeks, so the range runs through Saturday 30 May,
    // six days after the last bound.
    const DayCode first = makeDayCode(2026, 4, 26);
    const DayCode last = makeDayCode(2026, 5, 24);
    struct Case {
        DayCode day;
        DayCode first;
        DayCode last;
        bool inRange;
    };
    // 0 and 0xFFFFFFFF aren't dates, and one of them in any position makes the answer false, even
    // where a plain comparison of the numbers would accept the day. Bounds in reverse order
    // contain nothing.
    for (const Case& c : {Case{first, first, last, true},
                          {previousDay(first), first, last, false},
                          {makeDayCode(2026, 5, 30), first, last, true}, // the last week's Saturday
                          {makeDayCode(2026, 5, 31), first, last, false},
                          {0, first, last, false},
                          {0, 0, last, false},
                          {first, 0, last, false},
                          {first, first, 0xFFFFFFFF, false},
                          {makeDayCode(2026, 5, 3), 0xFFFFFFFF, 0xFFFFFFFF, false},
                          {0xFFFFFFFF, first, 0xFFFFFFFF, false},
                          {makeDayCode(2026, 5, 3), last, first, false}})
        EXPECT_EQ(isDayInWeekRange(c.day, c.first, c.last), c.inRange)
            << std::hex << c.day << " " << c.first << " " << c.last;
}
