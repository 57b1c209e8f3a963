/*
 * Follows the arithmetic of a vertical time axis from sessions to scroll position. Sessions that
 * do not fit the axis are dropped, the rest widen a least range of minutes, and that range with a
 * scale and a top offset makes the axis. Grid steps, labels and scroll targets are then worked out
 * from the scale, the minutes or the axis. Minutes count from the day's midnight and may pass 1440
 * into the next night, up to 2880.
 */
#include "schedule/TimeAxis.h"

#include "Sessions.h"

#include <gtest/gtest.h>

TEST(TimeAxis, DayRangeOfAPageWidensToItsSessions) {
    struct Case {
        const char* what;
        ScheduleItems sessions;
        DayRange range;
    };
    // Starts are cut down and ends rounded up to a half hour: 275 becomes 240, and 1380 + 100 =
    // 1480 becomes 1500, while 1380 + 90 = 1470 is already on the half hour. The least range gives
    // way only on the side a session crosses.
    const Case cases[] = {
        {"none", {}, {300, 1440}},
        {"inside the least range", {session(0, 360, 60), session(3, 1260, 60)}, {300, 1440}},
        {"4:35 starts the day at 4:00", {session(2, 275, 30)}, {240, 1440}},
        {"23:00 for 100 minutes ends at 1:00", {session(6, 1380, 100)}, {300, 1500}},
        {"an end on the half hour stays", {session(6, 1380, 90)}, {300, 1470}},
        {"a session ending at 2880", {session(1, 2820, 60)}, {300, 2880}},
        {"a session from midnight", {session(1, 0, 30)}, {0, 1440}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayRange(c.sessions, pageLeastRange, pageStartStep), c.range) << c.what;
}

TEST(TimeAxis, SessionsOffTheAxisNeitherWidenTheRangeNorStay) {
    struct Case {
        std::int64_t time;
        std::int64_t duration;
        bool onAxis;
    };
    // A session must start at 0 or later, last at least a minute and end by 2880. So 2820 + 60
    // just fits and 2821 + 60 does not, and -600 for 900 minutes is off although it ends at 300.
    const Case cases[] = {
        {0, 1, true},       {2879, 1, true}, {2820, 60, true},  {2821, 60, false},  {-1, 30, false},
        {-600, 900, false}, {600, 0, false}, {600, -30, false}, {32767, 10, false}, {100, 32767, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSessionOnAxis(c.time, c.duration), c.onAxis) << c.time << " " << c.duration;
        const ScheduleItems one{session(0, c.time, c.duration)};
        if (!c.onAxis) {
            EXPECT_EQ(dayRange(one, pageLeastRange, pageStartStep), pageLeastRange) << c.time;
            EXPECT_TRUE(sessionsOnAxis(one).empty()) << c.time;
        }
    }
    const ScheduleItems mixed{session(0, 400, 60), session(0, 32000, 700), session(1, 500, -5),
                              session(2, 600, 30)};
    const ScheduleItems kept = sessionsOnAxis(mixed);
    ASSERT_EQ(kept.size(), 2u);
    // The survivors are the same shared objects in their old order, not copies, so the pointers
    // compare equal.
    EXPECT_EQ(kept[0], mixed[0]);
    EXPECT_EQ(kept[1], mixed[3]);
}

TEST(TimeAxis, DayRangeOfTheTodayView) {
    EXPECT_EQ(dayRange({}, todayLeastRange, todayStartStep), (DayRange{480, 1200}));
    // The start goes down from 465 to 450, a half hour rather than a whole one as on the pages. In
    // the next case the end, 1190 + 25 = 1215, goes up to 1230.
    EXPECT_EQ(dayRange({session(0, 465, 45)}, todayLeastRange, todayStartStep), (DayRange{450, 1200}));
    EXPECT_EQ(dayRange({session(0, 1190, 25)}, todayLeastRange, todayStartStep), (DayRange{480, 1230}));
}

TEST(TimeAxis, MinutesAndPoints) {
    const TimeAxis axis{12, {300, 1440}, 1.5};
    EXPECT_DOUBLE_EQ(axis.yOfMinute(300), 12);
    EXPECT_DOUBLE_EQ(axis.yOfMinute(360), 102);
    EXPECT_DOUBLE_EQ(axis.length(), 1710);
    EXPECT_EQ(axis.minuteAtY(12 + 1.5 * 60), 360);
    // A tenth of a point higher is minute 359.93, which is cut down and not rounded to 360.
    EXPECT_EQ(axis.minuteAtY(12 + 1.5 * 60 - 0.1), 359);
    EXPECT_TRUE(axis.containsY(12));
    EXPECT_FALSE(axis.containsY(11.9));
    // The top edge belongs to the axis and the bottom edge, 1722, does not.
    EXPECT_FALSE(axis.containsY(12 + 1710));
}

TEST(TimeAxis, ScaleAndNeededHeight) {
    // A day 300 to 1440 fitted into 700 points with 12 above and below.
    EXPECT_NEAR(fittedPointsPerMinute(700, 12, 12, {300, 1440}), 676.0 / 1140, 1e-12);
    // Unfitted, the day takes 1140 × 1.5 + 24 = 1734 points. Fitting keeps the visible 700, and a
    // visible height of 2000 wins because it is larger.
    EXPECT_DOUBLE_EQ(neededPageHeight(700, false, {300, 1440}, 12, 12), 1734);
    EXPECT_DOUBLE_EQ(neededPageHeight(700, true, {300, 1440}, 12, 12), 700);
    EXPECT_DOUBLE_EQ(neededPageHeight(2000, false, {300, 1440}, 12, 12), 2000);
}

TEST(TimeAxis, GridStepsByScale) {
    struct Case {
        double pointsPerMinute;
        bool forPrinting;
        int step;
    };
    // On screen 0.75 points a minute still gives half hours and 0.74 gives whole hours. The
    // printed cases stay at 30 whatever the scale.
    for (const Case& c : {Case{1.5, false, 15},
                          {2.0, false, 15},
                          {1.2, false, 30},
                          {0.75, false, 30},
                          {0.74, false, 60},
                          {0.5, false, 60},
                          {1.5, true, 30},
                          {0.3, true, 30}})
        EXPECT_EQ(gridStep(c.pointsPerMinute, c.forPrinting), c.step) << c.pointsPerMinute;
}

TEST(TimeAxis, GridLabelsOnATwelveHourClock) {
    struct Case {
        int minute;
        const char* label;
    };
    for (const Case& c : {Case{0, "12:00"},
                          {300, "5:00"},
                          {720, "12:00"},
                          {780, "1:00"},
                          {1440, "12:00"},
                          {1455, "12:15"},
                          {1530, "1:30"}})
        EXPECT_EQ(gridLabel(c.minute), c.label) << c.minute;
}

TEST(TimeAxis, ScrollTargetsAQuarterBelowTheTop) {
    const TimeAxis axis{12, {300, 1440}, 1.5};
    // Scrolling to the start of the day stays at the top when the visible height exceeds 4 x the offset.
    EXPECT_DOUBLE_EQ(scrollTargetY(300, axis, 24, 400), 0);
    // A quarter of the visible 400 is 100, so the target is 630 + 24 - 100 = 554. For minute 1440
    // the same sum gives 1634, which is held back to 1334, the last position that still fills the
    // view.
    EXPECT_DOUBLE_EQ(scrollTargetY(720, axis, 24, 400), 420 * 1.5 + 24 - 100);
    // Never past the end of the day.
    EXPECT_DOUBLE_EQ(scrollTargetY(1440, axis, 24, 400), 1710 + 24 - 400);
    EXPECT_DOUBLE_EQ(scrollTargetY(720, axis, 27, 600), 420 * 1.5 + 27 - 150);
}
