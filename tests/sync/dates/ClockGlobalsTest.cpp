#include "sync/dates/ClockGlobals.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "sync/dates/PretendOffset.h"

#include <gtest/gtest.h>

using platform::Calendar;
using platform::Clock;

// The globals take their first values once per process, so this program checks only that.
TEST(ClockGlobals, FirstValuesComeFromNowWithThePretendOffset) {
    const double now = Calendar::date({2024, 3, 9, 23, 30, 0});
    Clock::setNow(now + 0.25);
    pretendOffset = 3600.0;
    EXPECT_DOUBLE_EQ(currentDate(), now + 3600.25);
    EXPECT_EQ(currentDay(), makeDayCode(2024, 3, 10));
    EXPECT_EQ(currentMinuteOfDay(), 30);

    // Later changes of the time reach the globals only through the clock's ticks.
    Clock::setNow(now + 7200);
    EXPECT_EQ(currentDay(), makeDayCode(2024, 3, 10));
    EXPECT_EQ(currentMinuteOfDay(), 30);
    pretendOffset = 0.0;
    Clock::setNow(std::nullopt);
}
