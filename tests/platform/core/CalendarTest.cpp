/*
 * Converts between seconds counted from 2001-01-01 00:00:00 UTC and calendar fields in a named
 * time zone, and checks both directions. Splitting and joining must use the same zone, or the
 * instant shifts by the offset between the two.
 */
#include "platform/core/Calendar.h"

#include <gtest/gtest.h>

using platform::Calendar;
using platform::DateComponents;
using platform::TimeZone;

TEST(Calendar, SplitsAndJoinsInTheGivenZone) {
    const TimeZone newYork("America/New_York");
    // 2024-03-05 17:30:15 UTC is 12:30:15 in New York (EST).
    const double t = 731352615.0;
    const DateComponents utc = Calendar::components(t, TimeZone("UTC"));
    EXPECT_EQ(utc.year, 2024);
    EXPECT_EQ(utc.month, 3);
    EXPECT_EQ(utc.day, 5);
    EXPECT_EQ(utc.hour, 17);
    EXPECT_EQ(utc.weekday, 2);
    const DateComponents local = Calendar::components(t, newYork);
    EXPECT_EQ(local.hour, 12);
    EXPECT_EQ(local.minute, 30);
    EXPECT_EQ(local.second, 15);
    // Joining the local fields in the same zone must restore the instant. Read as UTC, 12:30:15
    // would land five hours early.
    EXPECT_DOUBLE_EQ(Calendar::date(local, newYork), t);
}

TEST(Calendar, ReferenceDateIsZero) {
    const DateComponents parts = Calendar::components(0.0, TimeZone("UTC"));
    EXPECT_EQ(parts.year, 2001);
    EXPECT_EQ(parts.month, 1);
    EXPECT_EQ(parts.day, 1);
    EXPECT_EQ(parts.hour, 0);
}

TEST(TimeZoneTest, AbbreviationFollowsDaylightSavingTime) {
    const TimeZone newYork("America/New_York");
    // Noon in mid-month lies far from either clock change, so the expected abbreviation is
    // unambiguous.
    const double january = platform::Calendar::date({2024, 1, 15, 12, 0}, newYork);
    const double july = platform::Calendar::date({2024, 7, 15, 12, 0}, newYork);
    EXPECT_EQ(newYork.abbreviation(january), "EST");
    EXPECT_EQ(newYork.abbreviation(july), "EDT");
    // An unknown zone name yields an empty abbreviation.
    EXPECT_EQ(TimeZone("Nowhere/Atlantis").abbreviation(january), "");
}
