/*
 * Pins the weekly header's pure functions: the seven titles made from a week's Sunday and the
 * current day, the column width at which the type turns small, and a title's rectangle within its
 * column.
 */
#include "schedule/ScheduleHeaderTitles.h"

#include <gtest/gtest.h>

using Titles = std::vector<std::string>;

TEST(ScheduleHeaderTitles, DaysOfTheWeekWithTodayNamed) {
    struct Case {
        DayCode sunday;
        DayCode today;
        Titles titles;
    };
    for (const Case& c : {
             Case{makeDayCode(2026, 5, 3),
                  makeDayCode(2026, 5, 5),
                  {"Sun 5/3", "Mon 5/4", "Today", "Wed 5/6", "Thu 5/7", "Fri 5/8", "Sat 5/9"}},
             // After the clock's midnight, "Today" moves one column to the right.
             {makeDayCode(2026, 5, 3),
              makeDayCode(2026, 5, 6),
              {"Sun 5/3", "Mon 5/4", "Tue 5/5", "Today", "Thu 5/7", "Fri 5/8", "Sat 5/9"}},
             // Across a month's end, and with today outside the week.
             {makeDayCode(2026, 6, 28),
              makeDayCode(2026, 7, 5),
              {"Sun 6/28", "Mon 6/29", "Tue 6/30", "Wed 7/1", "Thu 7/2", "Fri 7/3", "Sat 7/4"}},
         })
        EXPECT_EQ(weeklyHeaderTitles(c.sunday, c.today), c.titles);
}

TEST(ScheduleHeaderTitles, SizesAndPlaces) {
    EXPECT_FALSE(usesSmallWeeklyTitles(91));
    EXPECT_FALSE(usesSmallWeeklyTitles(70));
    EXPECT_TRUE(usesSmallWeeklyTitles(69));
    // Column 2 starts at 48 + 2 × 91 = 230. The rectangle takes the column's full width and is 15
    // high, so it spans 2 to 17 from the top.
    EXPECT_EQ(headerTitleRect(48, 91, 2), (platform::Rect{230, 2, 91, 15}));
}
