/*
 * Checks the arithmetic that places a daily page's columns, time axis and session boxes, and the
 * text found for a minute of a venue's day. Each layout comes from one DailyLayout::forFrame call,
 * which settles label column, column width and axis scale together, and is then asked for boxes or
 * grid points. SingleVenueColumns divides the inside of one box, and itemInfoAt works from a plain
 * session list, so nothing is drawn.
 */
#include "schedule/DailyLayout.h"
#include "schedule/ItemInfoText.h"

#include "Sessions.h"

#include <gtest/gtest.h>

using platform::Rect;

// The width left between the margins picks the layout: 525 points (549 - 12 - 12, or 542 - 12 - 5)
// still gives the full one, 524.9 and 524 the reduced one. A limit on the bare frame width would
// fail the print cases.
TEST(DailyLayout, ColumnsOfTheFullAndTheReducedLayout) {
    struct Case {
        double width;
        double rightMargin;
        int venues;
        bool reduced;
        double labelColumnWidth;
        double columnWidth;
    };
    for (const Case& c : {Case{549, 12, 1, false, 35, 549.0 - 12 - 35 - 12},
                          {548.9, 12, 1, true, 30, 548.9 - 12 - 30 - 12},
                          {700, 12, 3, false, 35, (700.0 - 12 - 35 - 12) / 3},
                          {400, 12, 2, true, 30, (400.0 - 12 - 30 - 12) / 2},
                          // A print page keeps 5 points on the right.
                          {542, 5, 2, false, 35, (542.0 - 12 - 35 - 5) / 2},
                          {541, 5, 2, true, 30, (541.0 - 12 - 30 - 5) / 2}}) {
        const auto layout =
            DailyLayout::forFrame({c.width, 700}, 12, c.rightMargin, 12, true, pageLeastRange, c.venues);
        EXPECT_EQ(layout.reducedSize, c.reduced) << c.width;
        EXPECT_DOUBLE_EQ(layout.labelColumnWidth, c.labelColumnWidth) << c.width;
        EXPECT_DOUBLE_EQ(layout.columnWidth, c.columnWidth) << c.width;
        EXPECT_DOUBLE_EQ(layout.columnsEnd(), c.width - c.rightMargin) << c.width;
    }
}

TEST(DailyLayout, WithoutAVenueTheAxisHasOneSeparatorAndNoGrid) {
    const auto layout = DailyLayout::forFrame({700, 700}, 12, 12, 12, true, pageLeastRange, 0);
    // No venue must give a width of 0, not the result of dividing by the venue count.
    EXPECT_DOUBLE_EQ(layout.columnWidth, 0);
    EXPECT_DOUBLE_EQ(layout.columnsEnd(), layout.columnsStart());
    // With a venue, x = 50 would fall in the first column, which starts at 12 + 35 = 47.
    EXPECT_EQ(layout.gridPointAt({50, 100}), std::nullopt);
}

TEST(DailyLayout, ScalesAndBoxes) {
    const auto fitted = DailyLayout::forFrame({700, 712}, 12, 12, 12, true, {300, 1440}, 2);
    EXPECT_DOUBLE_EQ(fitted.axis.pointsPerMinute, (712.0 - 15 - 12) / 1140);
    // Without fitting, the scale is 1.5 points a minute whatever the frame's height. Minute 360 is
    // 60 past the axis start, so the box begins 90 below the axis top of 15, and its 90 minutes
    // are 135 points tall.
    const auto layout = DailyLayout::forFrame({700, 712}, 12, 12, 12, false, {300, 1440}, 2);
    const double c = (700.0 - 12 - 35 - 12) / 2;
    EXPECT_EQ(layout.sessionBox(1, 360, 90), (Rect{47 + c, 15 + 90, c, 135}));
}

TEST(DailyLayout, GridPoints) {
    const auto layout = DailyLayout::forFrame({700, 2000}, 12, 12, 12, false, {300, 1440}, 2);
    using P = DailyLayout::GridPoint;
    struct Case {
        platform::Point point;
        std::optional<P> hit;
    };
    const double c = layout.columnWidth;
    // Columns and minutes are half-open: x = 47 + c already belongs to column 1, and minute 1440,
    // at 15 + 1.5 * 1140 = 1725, is a miss although the frame reaches down to 2000.
    for (const Case& k : {Case{{47, 15}, P{0, 300}},
                          {{47 + c - 0.01, 15 + 1.5 * 60}, P{0, 360}},
                          {{47 + c, 15 + 1.5 * 61}, P{1, 361}},
                          {{47 + 2 * c - 1e-9, 15}, P{1, 300}},
                          // The label column, the right margin, above and below the axis.
                          {{46.9, 100}, std::nullopt},
                          {{47 + 2 * c, 100}, std::nullopt},
                          {{100, 14.9}, std::nullopt},
                          {{100, 15 + 1.5 * 1140}, std::nullopt}})
        EXPECT_EQ(layout.gridPointAt(k.point), k.hit) << k.point.x << "," << k.point.y;
}

TEST(SingleVenueColumns, WidestTextsWidenTheInnerColumns) {
    struct Case {
        double time, duration, timeCol, durationCol;
    };
    // Each column is its widest text plus 32, but at least 50 for times and 40 for durations: 60
    // gives 92, 18 gives exactly 50, and 8.5 gives 40.5.
    for (const Case& c : {Case{0, 0, 50, 40}, {10, 5, 50, 40}, {60, 20, 92, 52}, {18, 8.5, 50, 40.5}}) {
        const auto columns = SingleVenueColumns::forWidestTexts(c.time, c.duration);
        EXPECT_DOUBLE_EQ(columns.timeColWidth, c.timeCol) << c.time;
        EXPECT_DOUBLE_EQ(columns.durationColWidth, c.durationCol) << c.duration;
    }
}

TEST(SingleVenueColumns, TextRectanglesInABox) {
    const SingleVenueColumns columns{60, 45};
    const Rect box{47, 100, 400, 90};
    // Texts are centred vertically: 100 + (90 - 12) / 2 = 139.
    EXPECT_EQ(columns.timeRect(box, 12), (Rect{47, 139, 60, 12}));
    EXPECT_EQ(columns.durationRect(box, 400, 12), (Rect{47 + 400 - 45 - 16, 139, 45, 12}));
    EXPECT_EQ(columns.titleRect(box, 400, 30), (Rect{47 + 76, 130, 400 - 60 - 45 - 32, 30}));
    // A column too narrow for the inner columns leaves the title no width rather than a negative one.
    EXPECT_DOUBLE_EQ(columns.titleWidth(100), 0);
}

TEST(DailyItemInfo, GapsBetweenTheVenuesSessions) {
    const DayCode day = makeDayCode(2026, 5, 8);
    const ScheduleItems sessions{session(5, 540, 60), session(5, 660, 60)};
    const auto all = [](const ScheduleItem&) { return true; };
    const auto name = [](SessionKind) { return std::string("Public Skate"); };
    // The gap runs from the first session's end at 600 to the second's start at 660. Minute 720 is
    // the last session's end, which no longer belongs to it.
    EXPECT_EQ(itemInfoAt(sessions, all, day, 630, name, gapInfoText),
              "Friday\n5/8/26\n10:00 am - 11:00 am\n(1 hr)\n\n-- Gap --");
    EXPECT_EQ(itemInfoAt(sessions, all, day, 539, name, gapInfoText), "");
    EXPECT_EQ(itemInfoAt(sessions, all, day, 720, name, gapInfoText), "");
    EXPECT_EQ(itemInfoAt(sessions, all, day, 670, name, gapInfoText),
              "Friday\n5/8/26\n11:00 am - 12:00 pm\n(1 hr)\n\nPublic Skate");
}
