#include "mainwindow/CalendarLayout.h"

#include <gtest/gtest.h>

using namespace CalendarLayout;
using platform::Rect;

namespace {

// March 1, 2026 is a Sunday; January 1, 2026 a Thursday.
const DayCode march3 = makeDayCode(2026, 3, 3);
const DayCode may30 = makeDayCode(2026, 5, 30);
const DayCode january1 = makeDayCode(2026, 1, 1);

} // namespace

TEST(CalendarLayout, MonthBlocksStackTitleAndWeekRows) {
    // March: 5 rows; April (1st a Wednesday): 5 rows; May (1st a Friday): 6 rows.
    EXPECT_EQ(monthOffsets(march3, may30), (std::vector<double>{6, 106, 206, 320}));
    // February 2015 starts on a Sunday and fills four rows.
    EXPECT_EQ(monthOffsets(makeDayCode(2015, 2, 10), makeDayCode(2015, 2, 10)), (std::vector<double>{6, 92}));
}

TEST(CalendarLayout, ServerRangesThatMakeNoSenseGiveNoMonthsOrAreCutToTenYears) {
    EXPECT_TRUE(monthOffsets(0, may30).empty());
    EXPECT_TRUE(monthOffsets(march3, 0).empty());
    EXPECT_TRUE(monthOffsets(may30, march3).empty());
    EXPECT_TRUE(monthOffsets(makeDayCode(2026, 2, 30) + 0, may30).empty());
    EXPECT_EQ(monthOffsets(makeDayCode(1, 1, 1), makeDayCode(65535, 12, 31)).size(), maximumMonths + 1);
    EXPECT_EQ(monthOffsets(january1, makeDayCode(2035, 12, 31)).size(), maximumMonths + 1);
}

TEST(CalendarLayout, ColumnsWidenInASidebarWiderThan160Points) {
    EXPECT_EQ(columnWidth(161), 20);
    EXPECT_EQ(columnWidth(160), 18);
}

TEST(CalendarLayout, AClickChoosesTheDayOfItsCellByPeriod) {
    const Rect bounds{0, 0, 200, 1000};
    const std::vector<double> offsets = monthOffsets(january1, makeDayCode(2026, 3, 31));
    // left = (200 - 140) / 2 + 1 = 31; the first row of January runs from y 30 to 44.
    const auto at = [&](double x, double y, PeriodViewOption period) {
        return dateAt({x, y}, bounds, 20, offsets, january1, period);
    };
    const std::optional<DayCode> none;
    const struct {
        double x, y;
        PeriodViewOption period;
        std::optional<DayCode> date;
    } cases[] = {
        // The Monday column of January's first row lies before the 1st.
        {31 + 20 * 1 + 5, 35, PeriodViewOption::day, none},
        {31 + 20 * 1 + 5, 35, PeriodViewOption::week, january1},
        {31 + 20 * 1 + 5, 35, PeriodViewOption::month, january1},
        {31 + 20 * 4 + 5, 35, PeriodViewOption::day, january1},
        {31 + 20 * 5 + 5, 35 + 14, PeriodViewOption::day, makeDayCode(2026, 1, 9)},
        // January's last row holds 25 to 31; its Sunday column is the 25th.
        {31 + 5, 30 + 14 * 4 + 2, PeriodViewOption::day, makeDayCode(2026, 1, 25)},
        {31 + 20 * 6 + 5, 30 + 14 * 4 + 2, PeriodViewOption::week, makeDayCode(2026, 1, 31)},
        // The title of a month and the edge right of the last column choose nothing.
        {31 + 20 * 3, 10, PeriodViewOption::week, none},
        {31 + 20 * 3, offsets[1] + 8, PeriodViewOption::week, none},
        {31 + 140, 35, PeriodViewOption::week, none},
        {31 + 141, 35, PeriodViewOption::week, none},
        {30, 35, PeriodViewOption::week, none},
        // Above the first block, and below the last.
        {31 + 20 * 3, 3, PeriodViewOption::week, none},
        {31 + 20 * 3, offsets.back(), PeriodViewOption::week, none},
        // The gap below a month's last row.
        {31 + 20 * 3, offsets[1] - 2, PeriodViewOption::week, none},
        // February's first row: the 1st is a Sunday.
        {31 + 5, offsets[1] + 24 + 2, PeriodViewOption::day, makeDayCode(2026, 2, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(c.x, c.y, c.period), c.date) << c.x << ", " << c.y << " period " << int(c.period);
    EXPECT_EQ(dateAt({35, 35}, bounds, 20, {}, january1, PeriodViewOption::week), none);
}

TEST(CalendarLayout, APeriodRunsAroundItsDate) {
    const DayCode date = makeDayCode(2026, 1, 14);
    EXPECT_EQ(selectedPeriod(date, PeriodViewOption::day), std::pair(date, date));
    EXPECT_EQ(selectedPeriod(date, PeriodViewOption::week),
              std::pair(makeDayCode(2026, 1, 11), makeDayCode(2026, 1, 17)));
    EXPECT_EQ(selectedPeriod(date, PeriodViewOption::month), std::pair(january1, makeDayCode(2026, 1, 31)));
    EXPECT_EQ(selectedPeriod(date, PeriodViewOption::year), std::pair(january1, makeDayCode(2026, 1, 31)));
}

TEST(CalendarLayout, UpToThreeEarlierMonthsShowWhileTheCurrentOneStaysInView) {
    const std::vector<double> offsets{6, 106, 206, 306, 406, 506, 606};
    EXPECT_EQ(firstShownMonth(offsets, 5, 1000), 2u);
    EXPECT_EQ(firstShownMonth(offsets, 5, 301), 3u);
    EXPECT_EQ(firstShownMonth(offsets, 5, 200), 5u);
    EXPECT_EQ(firstShownMonth(offsets, 1, 1000), 0u);
}

TEST(CalendarLayout, TodaysFrameGrowsByTheSelectionAroundIt) {
    EXPECT_EQ(todayFrameGrowth(false, PeriodViewOption::week), std::pair(0.0, 1.0));
    EXPECT_EQ(todayFrameGrowth(true, PeriodViewOption::day), std::pair(2.0, 2.0));
    EXPECT_EQ(todayFrameGrowth(true, PeriodViewOption::week), std::pair(0.0, 2.0));
    EXPECT_EQ(todayFrameGrowth(true, PeriodViewOption::month), std::pair(0.0, 1.0));
    EXPECT_EQ(todayFrameGrowth(true, PeriodViewOption::year), std::pair(0.0, 0.0));
}
