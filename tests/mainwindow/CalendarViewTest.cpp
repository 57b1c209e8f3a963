/*
 * Drives a calendar through its navigation calls while the test decides what time it is. The
 * fixture puts it on 10 January 2026 in a range of three months; the tests then step it or change
 * its range, and read back the date, the selected span or the notifications sent. The clock has to
 * be pinned before a step, since two steps close together in time count as one.
 */
#include "mainwindow/CalendarView.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "support/NotificationRecorder.h"
#include "sync/notifications/NotificationNames.h"

#include <gtest/gtest.h>

namespace {

const DayCode january1 = makeDayCode(2026, 1, 1);
const DayCode march31 = makeDayCode(2026, 3, 31);

class CalendarViewTest : public testing::Test {
protected:
    void SetUp() override {
        calendar.setDateRange(january1, march31);
        calendar.setCurrentDate(makeDayCode(2026, 1, 10));
        calendar.updateSelection(false);
    }
    // The clock override is static and outlives the fixture, so a time left pinned would be seen
    // by later tests.
    void TearDown() override { platform::Clock::setNow(std::nullopt); }

    CalendarView calendar{{0, 0, 200, 600}};
    const double start = platform::Calendar::date({2026, 1, 10, 9, 0});
};

} // namespace

TEST_F(CalendarViewTest, StepsWithinATenthOfASecondCountAsOne) {
    support::NotificationRecorder recorder({NotificationName::calendarViewSelectionChanged});
    const struct {
        double at;
        DayCode date;
    } steps[] = {{0, makeDayCode(2026, 1, 11)},     {0.05, makeDayCode(2026, 1, 11)},
                 {0.099, makeDayCode(2026, 1, 11)}, {0.1, makeDayCode(2026, 1, 12)},
                 {0.15, makeDayCode(2026, 1, 12)},  {0.3, makeDayCode(2026, 1, 13)}};
    // The tenth is counted from the last step that moved: 0.099 is ignored, yet 0.1 moves on a
    // thousandth of a second later, and 0.15 is ignored again. Six calls thus send three
    // notifications.
    for (const auto& step : steps) {
        platform::Clock::setNow(start + step.at);
        calendar.gotoNext();
        EXPECT_EQ(calendar.currentDate(), step.date) << step.at;
    }
    EXPECT_EQ(recorder.received().size(), 3u);
    EXPECT_EQ(calendar.firstSelectedDate(), makeDayCode(2026, 1, 13));
}

TEST_F(CalendarViewTest, StepsByThePeriodAndStayInTheRange) {
    calendar.setPeriodOption(PeriodViewOption::week);
    calendar.updateSelection(false);
    // 10 January 2026 is a Saturday, the last day of its week, so the selection starts on Sunday
    // the 4th.
    EXPECT_EQ(calendar.firstSelectedDate(), makeDayCode(2026, 1, 4));
    EXPECT_EQ(calendar.lastSelectedDate(), makeDayCode(2026, 1, 10));
    platform::Clock::setNow(start);
    calendar.gotoPrev();
    EXPECT_EQ(calendar.currentDate(), makeDayCode(2026, 1, 3));
    // A second on, this counts as a step of its own. A full week back would be 27 December, before
    // the range, so it stops at the first day.
    platform::Clock::setNow(start + 1);
    calendar.gotoPrev();
    EXPECT_EQ(calendar.currentDate(), january1);
    // Today lies after the range: the last day is chosen.
    platform::Clock::setNow(platform::Calendar::date({2026, 6, 1, 12, 0}));
    calendar.gotoToday();
    EXPECT_EQ(calendar.currentDate(), march31);
}

TEST_F(CalendarViewTest, ARangeThatLeavesTheDateBehindMovesItToTheNearerEnd) {
    support::NotificationRecorder recorder({NotificationName::calendarViewSelectionChanged});
    calendar.setDateRange(makeDayCode(2026, 2, 1), makeDayCode(2026, 2, 28));
    EXPECT_EQ(calendar.currentDate(), makeDayCode(2026, 2, 1));
    EXPECT_EQ(recorder.received().size(), 1u);
    EXPECT_EQ(calendar.monthOffsets().size(), 2u);
    // A range the server got wrong leaves no months and no selection to click.
    calendar.setDateRange(march31, january1);
    EXPECT_TRUE(calendar.monthOffsets().empty());
    // More than ten years is cut to ten.
    calendar.setDateRange(january1, makeDayCode(2099, 12, 31));
    EXPECT_EQ(calendar.maximumDate(), makeDayCode(2035, 12, 31));
}
