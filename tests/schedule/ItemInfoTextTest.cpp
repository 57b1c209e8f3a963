/*
 * Checks the weekly item info text: which session or idle stretch a day and minute fall into, and
 * how its date, times, length, name, title and note are set out. Minutes count from the session
 * day's midnight and may pass 1440, which moves the printed date on.
 */
#include "schedule/ItemInfoText.h"

#include "Sessions.h"

#include <gtest/gtest.h>

namespace {

const DayCode weekOf = makeDayCode(2026, 5, 3);

std::string name(SessionKind kind) {
    return kind == SessionKind::freestyle ? "Freestyle Ice" : "Public Skate";
}

// Friday is busy at 540-600, 690-780 and 1440-1500. The day 4 session at 600-630 falls in Friday's
// first idle stretch, so ignoring the day would break the case at minute 600.
const ScheduleItems friday{
    session(5, 540, 60, SessionKind::freestyle, "Patch", "Bring your own music"),
    session(5, 690, 90, SessionKind::publicSession),
    session(5, 1440, 60, SessionKind::publicSession, "Late Skate"),
    session(4, 600, 30, SessionKind::publicSession),
};

} // namespace

TEST(ItemInfoText, WhatLiesUnderTheMouse) {
    struct Case {
        int day;
        int minute;
        const char* text;
    };
    const Case cases[] = {
        {5, 560,
         "Friday\n5/8/26\n9:00 am - 10:00 am\n(1 hr)\n\nFreestyle Ice\nPatch\n\nBring your own music"},
        {5, 600, "Friday\n5/8/26\n10:00 am - 11:30 am\n(1 hr 30 min)\n\n-- Idle --"},
        {5, 689, "Friday\n5/8/26\n10:00 am - 11:30 am\n(1 hr 30 min)\n\n-- Idle --"},
        {5, 690, "Friday\n5/8/26\n11:30 am - 1:00 pm\n(1 hr 30 min)\n\nPublic Skate"},
        // Before the first session and after the last: nothing.
        {5, 539, ""},
        {5, 1500, ""},
        // The sessions of other days do not count.
        {3, 610, ""},
        // After midnight: the next day and the time after midnight.
        {5, 1445, "Saturday\n5/9/26\n12:00 am - 1:00 am\n(1 hr)\n\nPublic Skate\nLate Skate"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(weeklyItemInfo(friday, weekOf, c.day, c.minute, name), c.text) << c.minute;
}

TEST(ItemInfoText, AfterMidnightOnSaturdayIsSunday) {
    // Minute 1500 is 25:00, so Saturday 5/9 becomes 1:00 am on 5/10, beyond the end of the week.
    const auto late = session(6, 1500, 30);
    EXPECT_EQ(sessionInfoText(*late, addDays(weekOf, 6), name),
              "Sunday\n5/10/26\n1:00 am - 1:30 am\n(30 min)\n\nPublic Skate");
}
