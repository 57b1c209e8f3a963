/*
 * Checks how the schedule's displayed date moves with the header buttons, the calendar, the arrow
 * keys, a go-to-now click and a jump to the daily pages, and which text describes that date. The
 * tests share a fixture that brings the window to the front and then sends it simulated mouse and
 * key events, or calls the controller directly. After a move they compare the controller's date
 * with the page, the calendar or the label, which have to agree with it. The rink's data covers
 * three weeks, so moves are held to that range.
 */
#include "ScheduleWindowFixture.h"

#include "mainwindow/CalendarLayout.h"
#include "mainwindow/CalendarView.h"
#include "mainwindow/RinkListView.h"
#include "mainwindow/ScheduleDescription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/detail/ViewWidget.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"

#include <QAbstractButton>
#include <QTest>

using namespace fixture;

namespace {

// A weekly description names the Sunday that starts the week, so Wednesday March 6 and Sunday
// March 3 both give March 3. A daily one names the day itself and adds a note only for today and
// the days on either side: with today at March 6, the 5th and the 7th get one and the 8th does
// not. A date of 0 gives an empty text in both modes.
TEST(ScheduleDescription, NamesTheWeekOrTheDayByTheMachinesDay) {
    const DayCode today = makeDayCode(2024, 3, 6);
    struct Case {
        ScheduleViewOption option;
        DayCode shown;
        const char* text;
    };
    const auto weekly = ScheduleViewOption::weekly, daily = ScheduleViewOption::daily;
    for (const Case& c : {Case{weekly, makeDayCode(2024, 3, 6), "Week of March 3, 2024"},
                          Case{weekly, makeDayCode(2024, 3, 3), "Week of March 3, 2024"},
                          Case{daily, today, "Wednesday, March 6, 2024   (Today)"},
                          Case{daily, makeDayCode(2024, 3, 5), "Tuesday, March 5, 2024   (Yesterday)"},
                          Case{daily, makeDayCode(2024, 3, 7), "Thursday, March 7, 2024   (Tomorrow)"},
                          Case{daily, makeDayCode(2024, 3, 8), "Friday, March 8, 2024"}, Case{daily, 0, ""},
                          Case{weekly, 0, ""}})
        EXPECT_EQ(scheduleDescription(c.option, c.shown, today), c.text);
}

class MainWindowNavigationTest : public ScheduleWindowTest {
protected:
    void SetUp() override {
        ScheduleWindowTest::SetUp();
        controller->window()->makeKeyAndOrderFront();
    }

    // Clicks the centre of the Qt button found inside the platform button's widget. The ASSERT
    // returns only from this helper, so a missing control fails the test without stopping its
    // remaining lines.
    static void click(const platform::Button& button) {
        auto* control = button.widget()->findChild<QAbstractButton*>();
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    }
    // A real click on the calendar's cell of the day.
    void clickCalendar(DayCode date) {
        CalendarView& calendar = *controller->calendarView;
        const platform::Rect bounds = calendar.bounds();
        // Tries points 2 apart until the layout maps one to the wanted day. The lookup takes the
        // calendar's own width, offsets, range and mode, so the tests need no cell coordinates of
        // their own.
        for (double y = 1; y < bounds.height; y += 2)
            for (double x = 1; x < bounds.width; x += 2)
                if (CalendarLayout::dateAt({x, y}, bounds, calendar.columnWidth(), calendar.monthOffsets(),
                                           calendar.minimumDate(), calendar.periodOption()) == date) {
                    QTest::mouseClick(calendar.widget(), Qt::LeftButton, Qt::NoModifier,
                                      QPoint(int(x), int(y)));
                    return;
                }
        // Failing here keeps a click that was never sent from passing as a move that did nothing.
        FAIL() << "no cell for " << date;
    }
    // Whether the next click turned the pager (the next page becomes the current one) or refilled
    // its pages where they are.
    enum class Move { turnedForward, turnedBack, refilled };
    // Tells a turn from a refill by the identity of the page views. The three pointers have to be
    // taken before the action, because a turn makes an old neighbour the current view, while a
    // refill leaves the same view current.
    template <typename Action> Move moveBy(Action action) {
        PagedView* before = pager().prevView();
        PagedView* current = pager().currView();
        PagedView* after = pager().nextView();
        action();
        if (pager().currView() == after) return Move::turnedForward;
        if (pager().currView() == before) return Move::turnedBack;
        EXPECT_EQ(pager().currView(), current);
        return Move::refilled;
    }
};

} // namespace

// The start is the week of March 3, so one step forward reaches the last week, March 10, and a
// second changes nothing. Two steps back then reach the first week.
TEST_F(MainWindowNavigationTest, ThePreviousAndNextButtonsTurnTheScheduleWithinTheRinksWeeks) {
    click(*controller->gotoNextButton);
    EXPECT_EQ(controller->displayDate, lastWeek);
    EXPECT_EQ(controller->descriptionLabel->stringValue(), "Week of March 10, 2024");
    click(*controller->gotoNextButton);
    EXPECT_EQ(controller->displayDate, lastWeek);
    click(*controller->gotoPrevButton);
    click(*controller->gotoPrevButton);
    EXPECT_EQ(controller->displayDate, firstWeek);
    EXPECT_EQ(page().weekOf(), firstWeek);
    // On another pane next() must leave the schedule's date alone; here there would be a later
    // week to move to.
    controller->switchToPane(MainWindowPane::info);
    controller->next();
    EXPECT_EQ(controller->displayDate, firstWeek);
}

// A turn lands on the Sunday of the neighbouring week, so a click on another day of that week is
// no turn. March 11 is a Monday in the week after March 6, yet the pages are refilled: the date
// stays March 11 while the page shows the week of March 10.
TEST_F(MainWindowNavigationTest, ACalendarClickOnTheNeighbouringWeekTurnsAndAnyOtherDayRefills) {
    EXPECT_EQ(moveBy([&] { clickCalendar(makeDayCode(2024, 3, 11)); }), Move::refilled);
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 11));
    EXPECT_EQ(page().weekOf(), lastWeek);
    EXPECT_EQ(moveBy([&] { clickCalendar(makeDayCode(2024, 2, 27)); }), Move::refilled);
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 2, 27));
    // The Sunday of the next week is a turn.
    EXPECT_EQ(moveBy([&] { clickCalendar(publicationWeek); }), Move::turnedForward);
    EXPECT_EQ(controller->displayDate, publicationWeek);
    EXPECT_EQ(controller->descriptionLabel->stringValue(), "Week of March 3, 2024");
}

// In daily mode the neighbours are single days: from March 6 the 7th turns forward and from the
// 7th the 6th turns back, but from the 6th the 8th skips a day and refills.
TEST_F(MainWindowNavigationTest, DailyACalendarClickOnTheNextDayTurnsAndTwoDaysOnRefills) {
    controller->setScheduleViewOption(ScheduleViewOption::daily);
    ASSERT_EQ(controller->displayDate, makeDayCode(2024, 3, 6));
    EXPECT_EQ(moveBy([&] { clickCalendar(makeDayCode(2024, 3, 7)); }), Move::turnedForward);
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 7));
    EXPECT_EQ(moveBy([&] { clickCalendar(makeDayCode(2024, 3, 6)); }), Move::turnedBack);
    EXPECT_EQ(moveBy([&] { clickCalendar(makeDayCode(2024, 3, 8)); }), Move::refilled);
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 8));
    EXPECT_EQ(controller->descriptionLabel->stringValue(), "Friday, March 8, 2024");
    // The buttons turn by a day.
    click(*controller->gotoNextButton);
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 9));
}

// The notification carries the calendar it is about, and the window acts on its own one. The other
// calendar has a valid range and March 12 selected, so a window that took it for its own would
// move off March 6.
TEST_F(MainWindowNavigationTest, AnotherCalendarsSelectionIsIgnored) {
    CalendarView other;
    other.setDateRange(firstWeek, weekEnd(lastWeek));
    other.setCurrentDate(makeDayCode(2024, 3, 12));
    postNotification(NotificationName::calendarViewSelectionChanged, &other);
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 6));
}

TEST_F(MainWindowNavigationTest, GoingToNowHoldsTheRinksDayToItsWeeks) {
    click(*controller->gotoNextButton);
    // The calendar already shows the week of the rink's day: nothing to refill.
    controller->displayDate = makeDayCode(2024, 3, 6);
    controller->calendarView->setCurrentDate(makeDayCode(2024, 3, 6));
    controller->calendarView->updateSelection(false);
    const auto* shown = pager().currView();
    // A refill of the pages sets this flag, so clearing it first lets the check after the click
    // show that nothing was refilled.
    controller->awaitingItemInfo = false;
    click(*controller->gotoNowButton);
    EXPECT_EQ(controller->displayDate, controller->currentDate);
    EXPECT_FALSE(controller->awaitingItemInfo) << "no page was refilled";
    EXPECT_EQ(pager().currView(), shown);

    // The rink's data ends before its day: the Saturday of its last week.
    controller->currentDate = makeDayCode(2024, 4, 2);
    // April 2 is past the last week, March 10 to 16, so the click stops at Saturday March 16, and
    // this time the pages are refilled.
    click(*controller->gotoNowButton);
    EXPECT_EQ(controller->displayDate, weekEnd(lastWeek));
    EXPECT_EQ(controller->calendarView->currentDate(), weekEnd(lastWeek));
    EXPECT_EQ(page().weekOf(), lastWeek);
    EXPECT_TRUE(controller->awaitingItemInfo);
}

TEST_F(MainWindowNavigationTest, ADoubleClickedDayOpensTheDailyPagesWithItsVenueInsideTheCalendar) {
    // The rink's venue buttons chose its first venue for the daily pages.
    ASSERT_EQ(controller->dailyChosenVenueIDs(), (std::vector<std::int64_t>{7}));
    controller->showDailySchedule(5, makeDayCode(2024, 3, 8), 600);
    EXPECT_EQ(controller->scheduleViewOption(), ScheduleViewOption::daily);
    // The venue passed in is added after those already chosen, giving 7 and then 5.
    EXPECT_EQ(controller->dailyChosenVenueIDs(), (std::vector<std::int64_t>{7, 5}));
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 8));
    EXPECT_EQ(controller->calendarView->currentDate(), makeDayCode(2024, 3, 8));
    // A day past the rink's weeks goes to the nearest day the calendar has.
    controller->showDailySchedule(7, makeDayCode(2024, 5, 1), 600);
    // Venue 7 was chosen before, so it is not added twice. May 1 is brought back to March 16.
    EXPECT_EQ(controller->dailyChosenVenueIDs(), (std::vector<std::int64_t>{7, 5}));
    EXPECT_EQ(controller->displayDate, weekEnd(lastWeek));
    EXPECT_EQ(controller->calendarView->currentDate(), weekEnd(lastWeek));
}

// The keys go to the rink list rather than to the pages and still turn the schedule. Right stops
// at the last week, and two presses of Left cross the middle week to the first.
TEST_F(MainWindowNavigationTest, TheArrowKeysTurnTheScheduleByItsButtons) {
    QWidget* focus = controller->rinkListView->widget();
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_EQ(controller->displayDate, lastWeek);
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_EQ(controller->displayDate, lastWeek);
    QTest::keyClick(focus, Qt::Key_Left);
    QTest::keyClick(focus, Qt::Key_Left);
    EXPECT_EQ(controller->displayDate, firstWeek);
    EXPECT_EQ(page().weekOf(), firstWeek);
}
