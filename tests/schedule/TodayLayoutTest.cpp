/*
 * Covers the geometry and texts of the one-day list. Column widths come from the window's width
 * and the widest text, and together with an axis starting at y 15 they place the session bands and
 * the time marker. The scale and the scroll target depend on the visible height, and the last
 * cases pick the session under way and the day's range.
 */
#include "schedule/TodayLayout.h"
#include "schedule/ScheduleText.h"

#include "Sessions.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

TodayLayout layoutOf(double width, DayRange range, double pointsPerMinute) {
    TodayLayout layout;
    // Worked out from the layout's own time and duration columns, so the columns agree with each
    // other. A width of 500 leaves 500 - 45 - 80 - 50 - 30 = 295.
    layout.descrColWidth = descriptionWidth(width, layout.timeColWidth, layout.durationColWidth);
    layout.axis.range = range;
    layout.axis.pointsPerMinute = pointsPerMinute;
    return layout;
}

} // namespace

TEST(TodayLayout, ColumnsFillTheWidthAndNeverGoNegative) {
    struct Case {
        double width;
        double timeCol;
        double durationCol;
        double descr;
    };
    // At 205 the fixed parts use up the whole width. At 150 the remainder would be -55, which is
    // held at 0 so that no rectangle gets a negative width.
    for (const Case& c : {Case{500, 80, 50, 500 - 45 - 80 - 50 - 30.0},
                          {400, 120, 60, 400 - 45 - 120 - 60 - 30.0},
                          {205, 80, 50, 0},
                          // A window narrower than its fixed columns.
                          {150, 80, 50, 0},
                          {0, 80, 50, 0}})
        EXPECT_DOUBLE_EQ(descriptionWidth(c.width, c.timeCol, c.durationCol), c.descr) << c.width;

    struct Widths {
        double widest;
        double timeCol;
        double durationCol;
    };
    // Both columns take the widest text plus 16 but keep their own minimum, 80 and 50. A text of
    // 40 therefore widens only the duration column, to 56, while 70.5 widens both to 86.5.
    for (const Widths& c : {Widths{0, 80, 50}, {30, 80, 50}, {40, 80, 56}, {70.5, 86.5, 86.5}}) {
        EXPECT_DOUBLE_EQ(timeColumnWidth(c.widest), c.timeCol) << c.widest;
        EXPECT_DOUBLE_EQ(durationColumnWidth(c.widest), c.durationCol) << c.widest;
    }
}

TEST(TodayLayout, BandsAndMarkerOnTheAxisFromY15) {
    const TodayLayout layout = layoutOf(500, {480, 1200}, 0.5);
    // Starting 120 minutes into the range at half a point a minute puts the band at 15 + 60 = 75,
    // and 90 minutes make it 45 high.
    EXPECT_EQ(layout.band(600, 90), (Rect{45, 15 + 0.5 * 120, 80 + 295 + 50, 45}));
    EXPECT_EQ(layout.band(480, 30), (Rect{45, 15, 425, 15}));
    // The marker's line crosses the columns; its arrowheads stand outside them.
    EXPECT_EQ(layout.markerFrame(720, 20, 30), (Rect{25, 15 + 120 - 15, 425 + 40, 30}));

    struct Case {
        int minute;
        bool forPrinting;
        bool shown;
    };
    // Both ends of the range still show the marker, unlike a session's end in rowUnderWay(). A
    // printout leaves it out even in mid-range.
    for (const Case& c : {Case{479, false, false},
                          {480, false, true},
                          {900, false, true},
                          {1200, false, true},
                          {1201, false, false},
                          {900, true, false}})
        EXPECT_EQ(layout.showsMarker(c.minute, c.forPrinting), c.shown) << c.minute;
}

TEST(TodayLayout, FittedAndScrollingScales) {
    struct Case {
        double visible;
        bool fit;
        double factor;
        DayRange range;
        TodayScale scale;
    };
    // The range shares the height with 27 points of margin. Fitted, (387 - 27) / 720 = 0.5 and the
    // factor 3 is ignored; scrolling, 1050 minutes at factor 2 need 2100 + 27 = 2127.
    for (const Case& c : {Case{747, true, 1, {480, 1200}, {1, 747}},
                          {387, true, 3, {480, 1200}, {0.5, 387}},
                          // Scrolling: the whole range at the factor, or the visible height if more.
                          {400, false, 1, {480, 1200}, {1, 747}},
                          {400, false, 2, {450, 1500}, {2, 2127}},
                          {900, false, 1, {480, 1200}, {1, 900}}}) {
        EXPECT_EQ(todayScale(c.visible, c.fit, c.factor, c.range), c.scale) << c.visible << " " << c.fit;
    }
}

TEST(TodayLayout, ScrollTargetPutsTheMinuteAFifthDown) {
    // A view 747 high at one point per minute from 8:00, 200 points visible.
    const TodayLayout layout = layoutOf(500, {480, 1200}, 1);
    struct Case {
        int minute;
        double y;
    };
    // A fifth of the visible 200 is 40. Minute 500 would give 15 + 20 - 40 = -5, so it clamps to
    // 0, and 1190 would give 685, beyond the last position, 547.
    for (const Case& c : {Case{720, 15 + 240 - 40.0},
                          // Before the range: its start; the top clamps to 0.
                          {300, 0},
                          {500, 0},
                          // After the range: its end, as far as the view goes.
                          {1190, 747 - 200.0},
                          {1439, 747 - 200.0}})
        EXPECT_DOUBLE_EQ(todayScrollTarget(c.minute, layout.axis, 747, 200), c.y) << c.minute;
}

TEST(TodayLayout, TextsOfTimesAndLengths) {
    EXPECT_EQ(sessionTimeRangeText(465, 45), "7:45 - 8:30");
    // The end, 1410 + 90 = 1500, wraps past midnight to minute 60 and is written on the
    // twelve-hour clock.
    EXPECT_EQ(sessionTimeRangeText(1410, 90), "11:30 - 1:00");
    EXPECT_EQ(sessionTimeRangeText(690, 60), "11:30 - 12:30");
    EXPECT_EQ(sessionDurationText(90), "1:30");
    EXPECT_EQ(sessionDurationText(15), "0:15");
    EXPECT_EQ(sessionDurationText(600), "10:00");
}

TEST(TodayLayout, TheRowUnderWayIsTheLastContainingTheMinute) {
    const ScheduleItems items = {session(1, 600, 60), session(1, 630, 60), session(1, 720, 30)};
    struct Case {
        int minute;
        const ScheduleItem* row;
    };
    // A session holds its first minute but not its last: 690 ends the second one and 750 the
    // third, so no row is under way. The answer points into the list and is valid only while the
    // list keeps the item.
    for (const Case& c : {Case{599, nullptr},
                          {600, items[0].get()},
                          {629, items[0].get()},
                          // Overlapping: the later in the list.
                          {640, items[1].get()},
                          {690, nullptr},
                          {720, items[2].get()},
                          {750, nullptr}})
        EXPECT_EQ(rowUnderWay(items, c.minute), c.row) << c.minute;
}

TEST(TodayLayout, TheRangeOfADay) {
    // The today view's range: 8:00 to 20:00 at least, its start cut to 30 minutes.
    EXPECT_EQ(dayRange({}, todayLeastRange, todayStartStep), (DayRange{480, 1200}));
    EXPECT_EQ(dayRange({session(1, 465, 45)}, todayLeastRange, todayStartStep), (DayRange{450, 1200}));
    // A session that runs past midnight extends the range beyond 1440 instead of wrapping: 1410 +
    // 90 = 1500.
    EXPECT_EQ(dayRange({session(1, 1410, 90)}, todayLeastRange, todayStartStep), (DayRange{480, 1500}));
}
