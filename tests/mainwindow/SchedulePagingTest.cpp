/*
 * Checks the date arithmetic behind turning schedule pages: the date a neighbouring page shows,
 * the date a turn lands on, and whether the rink's weeks reach that far. Weekly paging goes by the
 * Sunday that starts a week, daily paging by the date itself.
 */
#include "mainwindow/SchedulePaging.h"

#include <gtest/gtest.h>

namespace {

const ScheduleViewOption weekly = ScheduleViewOption::weekly;
const ScheduleViewOption daily = ScheduleViewOption::daily;

DayCode day(int month, int d) {
    return makeDayCode(2026, month, d);
}

} // namespace

TEST(SchedulePaging, TargetsOfThePages) {
    // Wednesday 6 May belongs to the week of Sunday 3 May, so weekly pages are found by going to
    // that Sunday first and then seven days either way; -1 crosses into April. Daily pages just
    // move by one day.
    const DayCode wednesday = day(5, 6);
    EXPECT_EQ(schedulePageTarget(weekly, wednesday, 0), day(5, 3));
    EXPECT_EQ(schedulePageTarget(weekly, wednesday, 1), day(5, 10));
    EXPECT_EQ(schedulePageTarget(weekly, wednesday, -1), day(4, 26));
    EXPECT_EQ(schedulePageTarget(daily, wednesday, 0), wednesday);
    EXPECT_EQ(schedulePageTarget(daily, wednesday, 1), day(5, 7));
    EXPECT_EQ(schedulePageTarget(daily, wednesday, -1), day(5, 5));
    // A weekly turn lands on a Sunday, and the next one exactly a week on.
    EXPECT_EQ(turnedDisplayDate(weekly, wednesday, true), day(5, 10));
    EXPECT_EQ(turnedDisplayDate(weekly, day(5, 10), true), day(5, 17));
    // Turning back also starts from the Sunday, so it skips 3 May, which is still the current
    // week.
    EXPECT_EQ(turnedDisplayDate(weekly, wednesday, false), day(4, 26));
}

TEST(SchedulePaging, BoundsOfTheRinksWeeks) {
    const DayCode first = day(4, 26);
    const DayCode last = day(5, 17); // the last week: 17 to 23 May
    struct Case {
        ScheduleViewOption option;
        DayCode displayDate;
        bool forward;
        DayCode first;
        DayCode last;
        // Whether the page next to displayDate, in the given direction, lies within the weeks from
        // first to last.
        bool exists;
    };
    // Weekly, 2 May is in the week of 26 April, the first one, so there is nothing before it.
    // Daily, the last week counts to its end: 17 + 6 = 23 May. Taken as a mere number, 0xFFFFFFFF
    // would be later than any date and allow every forward turn, so dates must be validated before
    // they are compared.
    const Case cases[] = {
        {weekly, day(5, 6), false, first, last, true},
        {weekly, day(5, 2), false, first, last, false},
        {weekly, day(5, 13), true, first, last, true},
        {weekly, day(5, 17), true, first, last, false},
        {daily, day(5, 22), true, first, last, true}, // to the last week's Saturday
        {daily, day(5, 23), true, first, last, false},
        {daily, day(4, 27), false, first, last, true},
        {daily, day(4, 26), false, first, last, false},
        // Bounds that are no dates allow nothing, in either direction.
        {weekly, day(5, 6), true, first, 0xFFFFFFFF, false},
        {weekly, day(5, 6), false, 0xFFFFFFFF, last, false},
        {daily, day(5, 6), true, 0, 0, false},
        {daily, day(5, 6), false, 0, 0, false},
        // Nor does a display date that is none.
        {weekly, 0, true, first, last, false},
        {daily, 0, false, first, last, false},
        {daily, 0xFFFFFFFF, true, first, last, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schedulePageExists(c.option, c.displayDate, c.forward, c.first, c.last), c.exists)
            << std::hex << c.displayDate << " " << c.forward << " " << c.first << " " << c.last;
}
