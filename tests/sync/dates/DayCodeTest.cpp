/*
 * Checks the arithmetic on packed day codes: steps by days and months, month and week bounds,
 * weekdays, names and the current day. Tables of expected values are backed by two independent
 * references, a walk month by month for day steps and the platform calendar for weekdays. Code 0
 * means no date, and it is what invalid codes and steps outside the years 1 to 65535 must give,
 * never a wrapped or clamped date. The tests of the current day work through the global clock,
 * offset and zone.
 */
#include "sync/dates/DayCode.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "sync/dates/PretendOffset.h"

#include <gtest/gtest.h>
#include <limits>

using platform::Calendar;
using platform::TimeZone;

namespace {

DayCode date(int year, int month, int day) {
    return makeDayCode(year, month, day);
}

// Packs the parts unchecked, so that tests can form codes makeDayCode would turn into 0, such as
// 31 April.
DayCode rawCode(unsigned year, unsigned month, unsigned day) {
    return DayCode(year << 16 | month << 8 | day);
}

// Day steps as a walk through the months, one month length at a time; before the year 1 there is no date.
DayCode walkDays(DayCode code, std::int64_t n) {
    int year = dayCodeYear(code), month = dayCodeMonth(code);
    std::int64_t day = dayCodeDay(code) + n;
    // Going forward, the length taken off is that of the month being left: 31 January 2024 plus 30
    // is day 61, less 31 is day 30 of February, less 29 is 1 March.
    while (day > daysInMonth(year, month)) {
        day -= daysInMonth(year, month);
        if (++month > 12) month = 1, ++year;
    }
    // Going back, the month changes first and the length added is that of the month entered: 1
    // March 2024 minus 1 is day 0, plus 29 is 29 February.
    while (day < 1) {
        if (--month < 1) month = 12, --year;
        day += daysInMonth(year, month);
    }
    return date(year, month, int(day));
}

} // namespace

TEST(DayCode, PacksYearMonthAndDayAndComparesInDateOrder) {
    const DayCode code = date(2024, 3, 5);
    // 2024 is 0x07E8, followed by a byte each for month 3 and day 5. With the year in the highest
    // bits, comparing codes as numbers compares dates.
    EXPECT_EQ(code, 0x07E80305u);
    EXPECT_EQ(dayCodeYear(code), 2024);
    EXPECT_EQ(dayCodeMonth(code), 3);
    EXPECT_EQ(dayCodeDay(code), 5);
    EXPECT_LT(date(2023, 12, 31), date(2024, 1, 1));
    EXPECT_LT(date(2024, 1, 31), date(2024, 2, 1));
}

TEST(DayCode, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // Years divisible by 100 are leap only when divisible by 400, which sets 2000 apart from 1900
    // and 2100.
    for (const Case& c : {Case{1900, false}, {2100, false}, {2000, true}, {2024, true}, {2023, false}}) {
        EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(daysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(daysInMonth(2024, 4), 30);
    EXPECT_EQ(daysInMonth(2024, 12), 31);
    EXPECT_EQ(daysInMonth(2024, 0), 0);
    EXPECT_EQ(daysInMonth(2024, 13), 0);
}

TEST(DayCode, NextAndPreviousDayCrossMonthAndYearEnds) {
    struct Case {
        DayCode day, following;
    };
    for (const Case& c : {Case{date(2024, 2, 28), date(2024, 2, 29)},
                          {date(2023, 2, 28), date(2023, 3, 1)},
                          {date(2024, 2, 29), date(2024, 3, 1)},
                          {date(2024, 12, 31), date(2025, 1, 1)},
                          {date(2024, 4, 30), date(2024, 5, 1)},
                          {date(2024, 3, 5), date(2024, 3, 6)}}) {
        EXPECT_EQ(nextDay(c.day), c.following) << std::hex << c.day;
        // The same pair run backwards, so both functions must agree on where a month ends.
        EXPECT_EQ(previousDay(c.following), c.day) << std::hex << c.following;
    }
}

TEST(DayCode, AddAndSubtractDays) {
    struct Case {
        DayCode from;
        std::int64_t n;
        DayCode to;
    };
    // 146097 days are a full 400-year calendar cycle and lead to the same month and day. The
    // century from 2000 has 36525 days because 2000 is leap, so 36524 stops one short, on 31
    // December 2099.
    for (const Case& c : {Case{date(2024, 12, 30), 5, date(2025, 1, 4)},
                          {date(2024, 2, 29), 1, date(2024, 3, 1)},
                          {date(2024, 3, 5), 0, date(2024, 3, 5)},
                          {date(2024, 1, 1), 366, date(2025, 1, 1)},
                          {date(2023, 1, 1), 365, date(2024, 1, 1)},
                          {date(2024, 3, 5), 146097, date(2424, 3, 5)},
                          {date(2000, 1, 1), 36524, date(2099, 12, 31)}}) {
        EXPECT_EQ(addDays(c.from, c.n), c.to) << std::hex << c.from << " + " << std::dec << c.n;
        EXPECT_EQ(subtractDays(c.to, c.n), c.from) << std::hex << c.to << " - " << std::dec << c.n;
    }
}

TEST(DayCode, DayStepsOfAnySizeMatchTheWalkThroughTheMonths) {
    for (const DayCode from : {date(2024, 1, 31), date(2023, 2, 28), date(2000, 2, 29), date(2099, 12, 31),
                               date(1999, 3, 1), date(2400, 7, 15)}) {
        // The sizes sit on and beside the lengths of months, years, centuries and the 400-year
        // cycle. Ten million days are about 27,379 years: forward they stay within the range of
        // years, backward they pass the year 1, where both sides must give 0.
        for (const std::int64_t n :
             {1,   2,    27,   28,    29,    30,     31,     59,     60,        365,
              366, 1000, 1461, 36524, 36525, 146096, 146097, 146098, 1'000'000, 10'000'000}) {
            EXPECT_EQ(addDays(from, n), walkDays(from, n)) << std::hex << from << " + " << std::dec << n;
            EXPECT_EQ(subtractDays(from, n), walkDays(from, -n))
                << std::hex << from << " - " << std::dec << n;
        }
    }
}

TEST(DayCode, StepsBeyondTheRangeOfYearsGiveNoDate) {
    const DayCode today = date(2024, 3, 5);
    // Adding such a step to a day count would overflow, so the range has to be checked before the
    // sum is formed.
    EXPECT_EQ(addDays(today, std::numeric_limits<std::int64_t>::max()), 0u);
    EXPECT_EQ(subtractDays(today, std::numeric_limits<std::int64_t>::max()), 0u);
    // The smallest 64-bit value has no positive counterpart, so a subtraction cannot simply negate
    // its step and add.
    EXPECT_EQ(subtractDays(today, std::numeric_limits<std::int64_t>::min()), 0u);
    EXPECT_EQ(addMonths(today, std::numeric_limits<std::int64_t>::max()), 0u);
    EXPECT_EQ(nextDay(date(65535, 12, 31)), 0u);
    EXPECT_EQ(previousDay(date(1, 1, 1)), 0u);
    // 31 December 65535 is a Tuesday; its Saturday would fall in the year 65536, which a code
    // cannot hold.
    EXPECT_EQ(weekEnd(date(65535, 12, 31)), 0u);
    EXPECT_EQ(addMonths(date(65535, 12, 1), 1), 0u);
    EXPECT_EQ(firstOfPreviousMonth(date(1, 1, 31)), 0u);
}

TEST(DayCode, AddMonthsKeepsTheDayOrTakesTheMonthsLast) {
    struct Case {
        DayCode from;
        std::int64_t n;
        DayCode to;
    };
    // The day is cut to the length of the month arrived at, not of those passed: 31 January 2024
    // gives the 29th after one month but the 28th after thirteen, in February 2025.
    for (const Case& c : {Case{date(2024, 1, 31), 1, date(2024, 2, 29)},
                          {date(2024, 1, 31), 13, date(2025, 2, 28)},
                          {date(2024, 11, 15), 2, date(2025, 1, 15)},
                          {date(2024, 3, 31), 1, date(2024, 4, 30)},
                          {date(2024, 12, 31), 12, date(2025, 12, 31)},
                          {date(2024, 5, 5), 0, date(2024, 5, 5)},
                          {date(2024, 1, 1), 120, date(2034, 1, 1)}}) {
        EXPECT_EQ(addMonths(c.from, c.n), c.to) << std::hex << c.from << " + " << std::dec << c.n;
    }
}

TEST(DayCode, MonthBounds) {
    EXPECT_EQ(firstOfPreviousMonth(date(2024, 1, 15)), date(2023, 12, 1));
    // The 31st has no counterpart in February, so the result must not come from stepping the month
    // with the day kept.
    EXPECT_EQ(firstOfPreviousMonth(date(2024, 3, 31)), date(2024, 2, 1));
    EXPECT_EQ(firstOfNextMonth(date(2024, 12, 15)), date(2025, 1, 1));
    EXPECT_EQ(firstOfNextMonth(date(2024, 1, 31)), date(2024, 2, 1));
    EXPECT_EQ(lastOfMonth(date(2024, 2, 10)), date(2024, 2, 29));
    EXPECT_EQ(lastOfMonth(date(2100, 2, 1)), date(2100, 2, 28));
    EXPECT_EQ(lastOfMonth(date(2024, 12, 31)), date(2024, 12, 31));
}

TEST(DayCode, WeekdaysAndWeekBounds) {
    // Weekdays count from Sunday as 0, so a Saturday is 6.
    EXPECT_EQ(dayOfWeek(date(2000, 1, 1)), 6);
    EXPECT_EQ(dayOfWeek(date(2024, 3, 5)), 2);
    struct Case {
        DayCode day, sunday, saturday;
    };
    // A Sunday is the start of its own week and a Saturday the end of its own. The other rows have
    // weeks that cross a month or year end.
    for (const Case& c : {Case{date(2024, 3, 1), date(2024, 2, 25), date(2024, 3, 2)},
                          {date(2024, 3, 3), date(2024, 3, 3), date(2024, 3, 9)},
                          {date(2024, 3, 2), date(2024, 2, 25), date(2024, 3, 2)},
                          {date(2025, 1, 1), date(2024, 12, 29), date(2025, 1, 4)}}) {
        EXPECT_EQ(weekStart(c.day), c.sunday) << std::hex << c.day;
        EXPECT_EQ(weekEnd(c.day), c.saturday) << std::hex << c.day;
        EXPECT_EQ(dayOfWeek(c.sunday), 0);
        EXPECT_EQ(dayOfWeek(c.saturday), 6);
    }
}

TEST(DayCode, WeekdaysAgreeWithThePlatformCalendarAcrossCenturies) {
    const TimeZone utc("UTC");
    // Noon in a fixed zone keeps the moment well inside the intended day, whatever the machine's
    // zone.
    auto platformWeekday = [&](int year, int month, int day) {
        return Calendar::components(Calendar::date({year, month, day, 12, 0, 0, 0, 0}, utc), utc).weekday;
    };
    // The span is longer than one 400-year cycle and holds both kinds of century year: 2000 and
    // 2400 are leap, 1900, 2100, 2200 and 2300 are not.
    for (int year = 1890; year <= 2410; ++year)
        ASSERT_EQ(weekdayOfJanuary1(year), platformWeekday(year, 1, 1)) << year;
    // 11 shares no factor with 7, so seven samples in a row cover all the weekdays while the walk
    // stays short.
    for (DayCode day = date(1890, 1, 1); dayCodeYear(day) <= 2410; day = addDays(day, 11))
        ASSERT_EQ(dayOfWeek(day), platformWeekday(dayCodeYear(day), dayCodeMonth(day), dayCodeDay(day)))
            << std::hex << day;
}

TEST(DayCode, WeekdayOfJanuary1IsInRangeForAnyYear) {
    // A C++ remainder takes the sign of the dividend, so negative years could yield a negative
    // weekday, and the extreme values would expose overflow in the year arithmetic.
    for (const int year : {0, -1, -399, -400, 1, 399, 400, 65535, std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max()}) {
        const int weekday = weekdayOfJanuary1(year);
        EXPECT_GE(weekday, 0) << year;
        EXPECT_LE(weekday, 6) << year;
    }
    EXPECT_EQ(weekdayOfJanuary1(1), 1);
    // 400 years are 146097 days, exactly 20871 weeks, so years that far apart start on the same
    // weekday; -7 pairs with 393 in the same way.
    EXPECT_EQ(weekdayOfJanuary1(0), weekdayOfJanuary1(400));
    EXPECT_EQ(weekdayOfJanuary1(-7), weekdayOfJanuary1(393));
}

TEST(DayCode, NoDateAndCodesThatAreNoRealDateGiveZero) {
    for (const DayCode code : {DayCode(0), rawCode(2024, 0, 1), rawCode(2024, 13, 1), rawCode(2024, 255, 1),
                               rawCode(2024, 3, 0), rawCode(2024, 3, 32), rawCode(2023, 2, 29),
                               rawCode(2024, 4, 31), rawCode(0, 1, 1), DayCode(0xFFFFFFFF)}) {
        // Names the code in any failure below, since the checks themselves do not print it.
        SCOPED_TRACE(testing::Message() << std::hex << code);
        EXPECT_EQ(dayCodeYear(code), 0);
        EXPECT_EQ(dayCodeMonth(code), 0);
        EXPECT_EQ(dayCodeDay(code), 0);
        EXPECT_EQ(nextDay(code), 0u);
        EXPECT_EQ(previousDay(code), 0u);
        EXPECT_EQ(addDays(code, 40), 0u);
        EXPECT_EQ(subtractDays(code, 40), 0u);
        EXPECT_EQ(addMonths(code, 1), 0u);
        EXPECT_EQ(firstOfPreviousMonth(code), 0u);
        EXPECT_EQ(firstOfNextMonth(code), 0u);
        EXPECT_EQ(lastOfMonth(code), 0u);
        // 0 is also Sunday, so this result alone cannot tell a missing date from a Sunday; callers
        // need to check the code itself.
        EXPECT_EQ(dayOfWeek(code), 0);
        EXPECT_EQ(weekStart(code), 0u);
        EXPECT_EQ(weekEnd(code), 0u);
    }
    EXPECT_EQ(makeDayCode(2023, 2, 29), 0u);
    EXPECT_EQ(makeDayCode(0, 1, 1), 0u);
    // 65536 needs a seventeenth bit, one more than the year's field has.
    EXPECT_EQ(makeDayCode(65536, 1, 1), 0u);
    EXPECT_EQ(makeDayCode(2024, 13, 1), 0u);
}

TEST(DayCode, AWeekRangeIsBoundedByTwoRealSundaysAndAWalkEndsPastTheLastYear) {
    const DayCode sunday = makeDayCode(2024, 3, 3);
    EXPECT_TRUE(isWeekRange(sunday, sunday));
    EXPECT_TRUE(isWeekRange(sunday, addDays(sunday, 21)));
    // The order is the clamp's to mend.
    EXPECT_TRUE(isWeekRange(addDays(sunday, 7), sunday));
    // The ends that fail are codes of no real date, 31 February among them although it compares
    // below the Sunday, and two Mondays, which are real days but no week bounds.
    for (const auto& [first, last] :
         std::vector<std::pair<DayCode, DayCode>>{{0xFFFFFFFF, 0xFFFFFFFF},
                                                  {sunday, 0xFFFFFFFF},
                                                  {0, sunday},
                                                  {nextDay(sunday), addDays(sunday, 8)},

                                                  {(2024 << 16) | (2 << 8) | 31, sunday}})
        EXPECT_FALSE(isWeekRange(first, last)) << std::hex << first << " " << last;
    EXPECT_FALSE(isDayCode(0xFFFFFFFF));
    EXPECT_TRUE(isDayCode(sunday));
    // The walk over the last weeks of the last year ends where the step leaves the years.
    const DayCode late = weekStart(makeDayCode(65535, 12, 1));
    // 1 December 65535 is itself a Sunday, so the walk takes the 1st, 8th, 15th, 22nd and 29th,
    // five steps, and the next addDays gives 0. The cap of 100 makes an endless walk fail instead
    // of hang.
    int steps = 0;
    for (DayCode week = late; isDayCode(week) && week <= 0xFFFFFFFF && steps < 100; week = addDays(week, 7))
        ++steps;
    EXPECT_LT(steps, 6);
}

TEST(DayCode, NamesOfMonthsAndWeekdays) {
    EXPECT_EQ(monthName(1), "January");
    EXPECT_EQ(monthName(12), "December");
    EXPECT_EQ(weekdayName(0), "Sunday");
    EXPECT_EQ(weekdayName(6), "Saturday");
    EXPECT_EQ(weekdayAbbreviation(0), "Sun");
    EXPECT_EQ(weekdayAbbreviation(3), "Wed");
    for (const int outside : {-1, 13, 255})
        EXPECT_EQ(monthName(outside), "") << outside;
    // Months count from 1 and weekdays from 0, so 0 is outside for a month but names Sunday for a
    // weekday.
    EXPECT_EQ(monthName(0), "");
    for (const int outside : {-1, 7}) {
        EXPECT_EQ(weekdayName(outside), "") << outside;
        EXPECT_EQ(weekdayAbbreviation(outside), "") << outside;
    }
}

class CurrentDay : public testing::Test {
protected:
    // The clock and the offset are process-wide, and TearDown runs after a failed check too, so
    // they are reset here rather than at the end of the test.
    void TearDown() override {
        platform::Clock::setNow(std::nullopt);
        pretendOffset = 0.0;
        TimeZone::setDefaultZone("");
    }
};

TEST_F(CurrentDay, IsTheShiftedNowInTheDefaultZone) {
    // 2024-03-10 04:30 UTC: still 9 March in New York, already afternoon in Tokyo.
    platform::Clock::setNow(Calendar::date({2024, 3, 10, 4, 30, 0, 0, 0}, TimeZone("UTC")));
    struct Case {
        const char* zone;
        double offset;
        DayCode day;
        int minute;
    };
    // The offset is added to the moment before the zone splits it into day and minute: an hour
    // takes New York from 23:30 past midnight to minute 30 of the 10th. In the last row 366 days
    // reach 11 March 2025, not the 10th, because 29 February 2024 is already past, and the extra
    // 60 seconds give 4:31.
    for (const Case& c : {Case{"America/New_York", 0, date(2024, 3, 9), 23 * 60 + 30},
                          {"America/New_York", 3600, date(2024, 3, 10), 30},
                          {"Asia/Tokyo", 0, date(2024, 3, 10), 13 * 60 + 30},
                          {"Asia/Tokyo", -14 * 3600, date(2024, 3, 9), 23 * 60 + 30},
                          {"UTC", 86400 * 366 + 60, date(2025, 3, 11), 4 * 60 + 31}}) {
        TimeZone::setDefaultZone(c.zone);
        pretendOffset = c.offset;
        EXPECT_EQ(currentDayCode(), c.day) << c.zone << " " << c.offset;
        EXPECT_EQ(minuteOfDayNow(), c.minute) << c.zone << " " << c.offset;
    }
}
