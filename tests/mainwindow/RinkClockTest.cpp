/*
 * Checks how an instant becomes a clock day and minute plus a schedule day and minute, where the
 * schedule day may run on past midnight.
 */
#include "mainwindow/RinkClock.h"

#include "platform/core/Calendar.h"

#include <gtest/gtest.h>

using platform::TimeZone;

namespace {

// A rink in Vancouver seen from a machine in Berlin.
const TimeZone rinkZone("America/Vancouver");

double rinkTime(int day, int hour, int minute) {
    return platform::Calendar::date({2024, 3, day, hour, minute}, rinkZone);
}

} // namespace

TEST(RinkClock, TicksCountInTheRinksZoneAndMinutesAfterMidnightStayWithTheDayBefore) {
    // With the machine in another zone, a tick that ignored the rink's zone would show: 19:05 on
    // Friday must give minute 1145, not Saturday's 245.
    TimeZone::setDefaultZone("Europe/Berlin");
    const DayCode friday = makeDayCode(2024, 3, 8), saturday = makeDayCode(2024, 3, 9);
    // The end of the day is inclusive. With 1500, 01:00 is Friday's minute 1440 + 60 = 1500 and
    // stays; 01:01 would be 1501 and becomes Saturday's 61.
    const struct {
        int day, hour, minute, endOfDay;
        RinkClockTick tick;
    } cases[] = {
        {8, 19, 5, 1440, {friday, 1145, friday, 1145}},   {9, 0, 0, 1440, {saturday, 0, friday, 1440}},
        {9, 0, 1, 1440, {saturday, 1, saturday, 1}},      {9, 0, 30, 1500, {saturday, 30, friday, 1470}},
        {9, 1, 0, 1500, {saturday, 60, friday, 1500}},    {9, 1, 1, 1500, {saturday, 61, saturday, 61}},
        {9, 4, 59, 1500, {saturday, 299, saturday, 299}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rinkClockTick(rinkTime(c.day, c.hour, c.minute), rinkZone, 300, c.endOfDay), c.tick)
            << c.day << " " << c.hour << ":" << c.minute;
    // The machine's zone is nine hours ahead: the same instant is Saturday morning there.
    EXPECT_EQ(rinkClockTick(rinkTime(8, 19, 5), TimeZone::defaultZone(), 300, 1440).clockDay, saturday);
    TimeZone::setDefaultZone("");
}
