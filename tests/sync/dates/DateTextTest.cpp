/*
 * Checks the texts made from day codes and from moments in time: short and long dates, twelve-hour
 * times, and what is shown when there is no usable date. The fixture sets New York as the default
 * zone before each test, and `at` turns wall-clock parts into a moment, so the expected texts read
 * as local time.
 */
#include "sync/dates/DateText.h"
#include "platform/core/Calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Calendar;
using platform::TimeZone;

class DateText : public testing::Test {
protected:
    void SetUp() override { TimeZone::setDefaultZone("America/New_York"); }
    void TearDown() override { TimeZone::setDefaultZone(""); }

    static platform::TimeInterval at(int year, int month, int day, int hour, int minute, int second) {
        return Calendar::date({year, month, day, hour, minute, second, 0, 0});
    }
};

// Years 2000 to 2999 are written less 2000 with at least two digits: 2005 gives "05" and 2105
// gives "105", while 1999 and 3000 stay whole.
TEST_F(DateText, ShortDateShortensTheYearsOfThisMillenniumOnly) {
    struct Case {
        DayCode day;
        const char* text;
    };
    for (const Case& c : {Case{makeDayCode(2024, 3, 5), "3/5/24"},
                          {makeDayCode(2105, 1, 2), "1/2/105"},
                          {makeDayCode(1999, 12, 31), "12/31/1999"},
                          {makeDayCode(2005, 11, 9), "11/9/05"},
                          {makeDayCode(3000, 1, 1), "1/1/3000"}})
        EXPECT_EQ(shortDateText(c.day), c.text);
}

TEST_F(DateText, LongDatesWithAndWithoutTheWeekday) {
    EXPECT_EQ(longDateText(makeDayCode(2024, 3, 5)), "March 5, 2024");
    EXPECT_EQ(longDateTextWithWeekday(makeDayCode(2024, 3, 5)), "Tuesday, March 5, 2024");
    EXPECT_EQ(longDateTextWithWeekday(makeDayCode(2000, 1, 1)), "Saturday, January 1, 2000");
}

TEST_F(DateText, NoDateGivesEmptyTexts) {
    // Besides 0, these are 2024 codes with month 13 and with day 0, packed by hand as year, month
    // and day from the high bits down.
    for (const DayCode code :
         {DayCode(0), DayCode(2024u << 16 | 13u << 8 | 1u), DayCode(2024u << 16 | 2u << 8)}) {
        EXPECT_EQ(shortDateText(code), "") << std::hex << code;
        EXPECT_EQ(longDateText(code), "") << std::hex << code;
        EXPECT_EQ(longDateTextWithWeekday(code), "") << std::hex << code;
    }
}

TEST_F(DateText, DateTimeStringIsInTheDefaultZoneOnATwelveHourClock) {
    struct Case {
        platform::TimeInterval time;
        const char* text;
    };
    for (const Case& c : {Case{at(2024, 3, 5, 13, 7, 9), "3/5/2024 1:07:09 pm"},
                          {at(2024, 12, 31, 0, 0, 5), "12/31/2024 12:00:05 am"},
                          {at(2024, 7, 4, 12, 30, 0), "7/4/2024 12:30:00 pm"},
                          {at(2001, 1, 1, 11, 59, 59), "1/1/2001 11:59:59 am"}}) {
        EXPECT_EQ(dateTimeStringFromInterval(c.time), c.text);
        EXPECT_EQ(dateTimeString(c.time), c.text);
    }
    // 17:30:15 UTC.
    const platform::TimeInterval t = 731352615.0;
    // New York is five hours behind UTC on 5 March, before summer time starts, so 17:30 reads as
    // 12:30.
    EXPECT_EQ(dateTimeString(t), "3/5/2024 12:30:15 pm");
    TimeZone::setDefaultZone("UTC");
    EXPECT_EQ(dateTimeString(t), "3/5/2024 5:30:15 pm");
}

TEST_F(DateText, DateTimeStringOfTheReferenceDateAndOfNoDate) {
    // Zero has a fixed text of its own instead of a formatted date, and differs from a missing
    // value.
    EXPECT_EQ(dateTimeStringFromInterval(0.0), "0.0");
    EXPECT_EQ(dateTimeString(0.0), "0.0");
    EXPECT_EQ(dateTimeString(std::nullopt), "?");
}

TEST_F(DateText, DateAndTimeStringsWithAndWithoutNanoseconds) {
    // A quarter second is exact in binary, so the nanoseconds show no rounding noise.
    const platform::TimeInterval t = at(2024, 3, 5, 13, 7, 9) + 0.25;
    const DateAndTimeStrings plain = dateAndTimeStrings(t, false);
    EXPECT_EQ(plain.date, "Tue  3/5/24");
    EXPECT_EQ(plain.time, "1:07:09 pm");
    EXPECT_EQ(dateAndTimeStrings(t, true).time, "1:07:09.250000000 pm");
    const DateAndTimeStrings midnight = dateAndTimeStrings(at(1999, 12, 31, 0, 0, 0), true);
    EXPECT_EQ(midnight.date, "Fri  12/31/1999");
    EXPECT_EQ(midnight.time, "12:00:00.000000000 am");
}

TEST_F(DateText, MomentsTheCalendarCannotTakeGiveAQuestionMark) {
    const double inf = std::numeric_limits<double>::infinity();
    // The two finite values lie outside the signed 64-bit range, about 9.2e18 either way, so they
    // cannot be whole seconds in such an integer.
    for (const double date : {std::nan(""), inf, -inf, 1e300, -1e19}) {
        EXPECT_EQ(dateTimeStringFromInterval(date), "?") << date;
        EXPECT_EQ(dateTimeString(date), "?") << date;
        const DateAndTimeStrings texts = dateAndTimeStrings(date, true);
        EXPECT_EQ(texts.date, "?") << date;
        EXPECT_EQ(texts.time, "?") << date;
    }
    // Noon UTC on 6 March 2024, an ordinary moment.
    EXPECT_TRUE(isRepresentableDate(731419200.0));
    EXPECT_FALSE(isRepresentableDate(std::nan("")));
}
