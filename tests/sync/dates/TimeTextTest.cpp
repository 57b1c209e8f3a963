/*
 * Checks how minutes and seconds become display text: times of day, durations and elapsed times.
 * Each function has its own rounding rule, and the tables place values just below and just above
 * the points where the rounded result or the wording changes. Times of day wrap at 1,440 minutes,
 * while durations and elapsed times do not.
 */
#include "sync/dates/TimeText.h"

#include <gtest/gtest.h>

TEST(TimeText, TimesOfDayOnATwelveHourClock) {
    struct Case {
        int minute;
        const char* withHalf;
        const char* plain;
    };
    // Minutes from 1440 to 2879 fall on the second day and read like the same minute of the first:
    // 1500 - 1440 = 60, which is 1:00 am. Hour 0 is shown as 12.
    for (const Case& c : {Case{0, "12:00 am", "12:00"},
                          {65, "1:05 am", "1:05"},
                          {720, "12:00 pm", "12:00"},
                          {780, "1:00 pm", "1:00"},
                          {1439, "11:59 pm", "11:59"},
                          {1440, "12:00 am", "12:00"},
                          {1500, "1:00 am", "1:00"},
                          {2879, "11:59 pm", "11:59"}}) {
        EXPECT_EQ(timeOfDayString(c.minute), c.withHalf) << c.minute;
        EXPECT_EQ(endTimeOfDayString(c.minute), c.withHalf) << c.minute;
        EXPECT_EQ(hoursMinutesString(c.minute), c.plain) << c.minute;
    }
}

TEST(TimeText, MinutesOutsideTwoDaysWrapIntoADay) {
    // Negative minutes count back from midnight: -30 becomes 1410, or 23:30. Two days are taken
    // off 3000, leaving 120.
    EXPECT_EQ(timeOfDayString(-30), "11:30 pm");
    EXPECT_EQ(timeOfDayString(3000), "2:00 am");
}

TEST(TimeText, Durations) {
    struct Case {
        int minutes;
        const char* text;
    };
    for (const Case& c : {Case{45, "45 min"},
                          {0, "0 min"},
                          {59, "59 min"},
                          {60, "1 hr"},
                          {120, "2 hr"},
                          {90, "1 hr 30 min"},
                          {61, "1 hr 1 min"}})
        EXPECT_EQ(durationString(c.minutes), c.text) << c.minutes;
}

TEST(TimeText, MinutesOrHours) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Up to and including 60 the seconds are cut to a whole number. Above that they are rounded to
    // whole minutes before the wording is chosen, so 3571 / 60 = 59.5 becomes 60 minutes and reads
    // as one hour.
    for (const Case& c : {Case{0, "0 sec"},
                          {59.9, "59 sec"},
                          {60, "60 sec"},
                          {60.5, "1 minute"},
                          {89, "1 minute"},
                          {90, "2 minutes"},
                          {3569, "59 minutes"},
                          {3571, "1 hour"},
                          {3600, "1 hour"},
                          {5400, "1 hr 30 min"},
                          {7200, "2 hours"},
                          {7260, "2 hr 1 min"}})
        EXPECT_EQ(minutesOrHoursString(c.seconds), c.text) << c.seconds;
}

TEST(TimeText, ElapsedShortRoundsToWholeSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Rounding comes before the split into fields, so 3599.5 carries to 3600 and gains an hour
    // field instead of showing 60 seconds.
    for (const Case& c : {Case{-245, "- 4:05"},
                          {245, "4:05"},
                          {0, "0:00"},
                          {59.5, "1:00"},
                          {3599.4, "59:59"},
                          {3599.5, "1:00:00"},
                          {3725, "1:02:05"},
                          {-3725.2, "- 1:02:05"}})
        EXPECT_EQ(elapsedShortString(c.seconds), c.text) << c.seconds;
}

TEST(TimeText, ElapsedTimeShowsTenthsRoundedDown) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Tenths are cut off, never rounded up, so 59.99 stays below a minute. The double nearest to
    // 1.7 lies slightly under it, yet must still show .7.
    for (const Case& c : {Case{3725.5, "1:02:05.5"},
                          {1.7, "0:01.7"},
                          {0.29, "0:00.2"},
                          {59.99, "0:59.9"},
                          {-245.35, "- 4:05.3"},
                          {3600, "1:00:00.0"},
                          {0, "0:00.0"}})
        EXPECT_EQ(elapsedTimeString(c.seconds), c.text) << c.seconds;
}
