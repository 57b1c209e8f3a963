/*
 * Runs the weekly pages inside their pager and window, with a fake window controller that records
 * what they ask of it. Most tests begin with showPages, then read the page's layout to find where
 * a day and minute lie, send a notification, date or mouse event there, and check the page or the
 * controller. Loads triggered by notifications are queued on the main thread, so their results
 * count only after draining it.
 */
#include "WeeklyPageFixture.h"

#include "platform/core/NotificationCenter.h"
#include "schedule/TimeMarkerView.h"
#include "sync/notifications/NotificationNames.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace fixture;
using platform::Rect;

TEST_F(WeeklyPageTest, ChoosesTheFirstVenueOfTheSmallestDisplayOrderAndLoadsItsWeek) {
    showPages();
    EXPECT_EQ(page().chosenVenueID(), mainRinkID);
    // Seven days of two sessions, and the one after midnight on Friday.
    EXPECT_EQ(page().scheduleItems().size(), 15u);
    // Minutes run on past midnight: 1500 is 1:00 on the next day, which leaves room for the late
    // session in Friday's column.
    EXPECT_EQ(page().dayRange(), (DayRange{300, 1500}));
    EXPECT_EQ(page().description(), "WeeklyScheduleView week of 3/3/24");
}

TEST_F(WeeklyPageTest, AHiddenPageLoadsOnlyOnceShown) {
    pager->resetPages();
    EXPECT_TRUE(page().isAwaitingData());
    support::drainMainThread();
    EXPECT_TRUE(page().isAwaitingData());
    pager->setVisible(true);
    // Each week the loads ask for marks its page as awaiting again when it comes.
    EXPECT_TRUE(support::runLoopUntil([&] {
        // Settling belongs inside the condition, because a week that arrives can set off further
        // loads. The previous page counts only while it is visible.
        settle(*rink);
        return !page().isAwaitingData() &&
               !(pager->prevView()->isVisible() &&
                 static_cast<WeeklyScheduleView*>(pager->prevView())->isAwaitingData());
    }));
}

TEST_F(WeeklyPageTest, ABurstOfWeekChangesGivesOneLoad) {
    showPages();
    int loads = 0;
    // The address of loads serves as the observer's identity, and the function refers to the local
    // variable, so it has to be removed before the test ends.
    platform::NotificationCenter::defaultCenter().addObserver(
        &loads, NotificationName::loadData, &page(), [&](const platform::Notification&) { ++loads; });
    const auto post = [&](std::int64_t venueID, DayCode week) {
        platform::NotificationCenter::defaultCenter().post(
            NotificationName::weeklyScheduleChanged, rink.get(), {{"venueID", venueID}, {"weekOf", week}});
    };
    for (int i = 0; i < 10; ++i)
        post(mainRinkID, publicationWeek);
    support::drainMainThread();
    // The ten posts were made before the main thread got to run, so they share one load.
    EXPECT_EQ(loads, 1);
    // Another venue, then another week: neither concerns this page, and the count stays at 1.
    post(9, publicationWeek);
    post(mainRinkID, addDays(publicationWeek, 7));
    support::drainMainThread();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(page().isAwaitingData());
    platform::NotificationCenter::defaultCenter().removeObserver(&loads);
}

TEST_F(WeeklyPageTest, TheMarkerRunsAcrossTodaysColumnOnly) {
    showPages();
    const WeeklyLayout& layout = page().layout();
    ASSERT_NE(page().timeMarkerView(), nullptr);
    EXPECT_FALSE(page().timeMarkerView()->isHidden());
    // 720 is the minute the fake controller starts with, 12:00.
    const int y = int(layout.axis.yOfMinute(720));
    const QImage image = render();
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(isMarkerRed(image.pixelColor(int(layout.dayX(day) + layout.columnWidth / 2), y)), day == 3)
            << day;
    // The arrowheads stand outside the column.
    EXPECT_TRUE(isMarkerRed(image.pixelColor(int(layout.dayX(3)) - 4, y)));
    EXPECT_TRUE(isMarkerRed(image.pixelColor(int(layout.dayX(4)) + 4, y)));

    // A minute past the end of the day, or a day of another week, hides it.
    page().setCurrentDate(wednesday, 1501);
    EXPECT_TRUE(page().timeMarkerView()->isHidden());
    // The end of the day range is inclusive: 1500 still shows the marker, 1501 does not.
    page().setCurrentDate(wednesday, 1500);
    EXPECT_FALSE(page().timeMarkerView()->isHidden());
    // 700 lies within the range, so here the date alone hides the marker.
    page().setCurrentDate(addDays(wednesday, 7), 700);
    EXPECT_TRUE(page().timeMarkerView()->isHidden());
}

TEST_F(WeeklyPageTest, OnlyThePageOfTodaysWeekHasAMarker) {
    showPages();
    // The neighbouring pages have no marker view at all, unlike a page whose marker is merely
    // hidden.
    EXPECT_EQ(static_cast<WeeklyScheduleView*>(pager->nextView())->timeMarkerView(), nullptr);
    EXPECT_EQ(static_cast<WeeklyScheduleView*>(pager->prevView())->timeMarkerView(), nullptr);
}

TEST_F(WeeklyPageTest, ItemInfoFollowsTheMouse) {
    showPages();
    window.setAcceptsMouseMovedEvents(true);
    page().setIsMainWindow(true);
    const WeeklyLayout& layout = page().layout();
    // Half a minute further in, a position such as 600 falls inside the stretch that begins there
    // and not on its boundary.
    const auto at = [&](int day, int minute) {
        return QPointF(layout.dayX(day) + layout.columnWidth / 2, layout.axis.yOfMinute(minute + 0.5));
    };
    struct Case {
        int day;
        int minute;
        const char* text;
    };
    // Minute 1450 in Friday's column is 1450 - 1440 = 10 minutes past midnight, so the text names
    // Saturday. A gap before a session reads as idle. The last case must also clear the text left
    // by the one before it.
    const Case cases[] = {
        {1, 600, "Monday\n3/4/24\n10:00 am - 11:30 am\n(1 hr 30 min)\n\n-- Idle --"},
        {2, 560, "Tuesday\n3/5/24\n9:00 am - 10:00 am\n(1 hr)\n\nFreestyle\nPatch\n\nBring your own music"},
        {5, 1450, "Saturday\n3/9/24\n12:00 am - 1:00 am\n(1 hr)\n\nPublic Session\nLate Skate"},
        {4, 400, ""},
    };
    for (const Case& c : cases) {
        moveMouse(page().widget(), at(c.day, c.minute));
        EXPECT_EQ(controller.itemInfo, c.text) << c.day << " " << c.minute;
    }
    // Not the main window: nothing changes.
    page().setIsMainWindow(false);
    controller.itemInfo = "kept";
    moveMouse(page().widget(), at(2, 560));
    EXPECT_EQ(controller.itemInfo, "kept");
}

TEST_F(WeeklyPageTest, ClicksSelectTheDayAndDoubleClicksOpenIt) {
    showPages();
    const WeeklyLayout& layout = page().layout();
    // Adding 0.5 before the cut to int rounds to the nearest pixel, so that the position converts
    // back to minute 360.
    const QPoint thursday(int(layout.dayX(4) + 10), int(layout.axis.yOfMinute(360) + 0.5));
    QTest::mouseClick(page().widget(), Qt::LeftButton, {}, thursday);
    EXPECT_EQ(page().selectedDate(), makeDayCode(2024, 3, 7));
    EXPECT_EQ(controller.selected, makeDayCode(2024, 3, 7));
    EXPECT_TRUE(controller.dailyRequests.empty());

    // A double click includes ordinary presses as well, yet exactly one daily page may be asked
    // for.
    QTest::mouseDClick(page().widget(), Qt::LeftButton, {}, thursday);
    ASSERT_EQ(controller.dailyRequests.size(), 1u);
    EXPECT_EQ(controller.dailyRequests[0], std::make_tuple(mainRinkID, makeDayCode(2024, 3, 7), 360));

    // The selection follows the date across the pages: the neighbours' weeks do not hold it.
    EXPECT_EQ(static_cast<WeeklyScheduleView*>(pager->nextView())->selectedDate(), 0u);

    // The label column clears the selection.
    QTest::mouseClick(page().widget(), Qt::LeftButton, {}, QPoint(20, 300));
    // 0 stands for no selected day, on the page and in the controller alike.
    EXPECT_EQ(page().selectedDate(), 0u);
    EXPECT_EQ(controller.selected, 0u);
}
