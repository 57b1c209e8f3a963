/*
 * Moves a global clock past the sessions of one evening and counts the chimes a main window plays.
 * A helper opens a window in front, gives it two sessions and a first tick at 17:59; after that
 * each tick stores a time in the clock and calls the window's time handler by hand. Teardown
 * resets the clock, which later tests would otherwise read.
 */
#include "MainWindowFixture.h"

#include "platform/core/Calendar.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Window.h"
#include "schedule/TodayWindowController.h"
#include "support/RecordingSoundPlayer.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/records/WeekSessions.h"

using namespace fixture;

namespace {

// Sessions A 18:00-19:00 (public session) and B 19:00-20:00 (resurface) on today's weekday.
class MainWindowChimeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        registerTodayWindowLayout();
        platform::Sound::setPlayer(player);
    }
    void TearDown() override {
        platform::Sound::setPlayer(nullptr);
        // Only one test makes this window, so it may be null here.
        if (today) today->window()->close();
        MainWindowTest::TearDown();
        ::currentDate().store(0);
    }

    MainWindowController& chimingWindow() {
        MainWindowController& controller = open();
        controller.window()->makeKeyAndOrderFront();
        controller.chimeVenueID = 5;
        const int weekday = dayOfWeek(day);
        controller.todayScheduleItems = {
            WeekSessions::single(SessionKind::publicSession, weekday, 1080, 60, "", "", {}),
            WeekSessions::single(SessionKind::resurface, weekday, 1140, 60, "", "", {})};
        controller.currentDate = day;
        // A chime needs a step of one minute into the change, so the window first learns 17:59,
        // the minute before A starts.
        tick(controller, 1079);
        return controller;
    }
    // The clock at the minute of the day (the window has no rink: the machine's zone).
    void tick(MainWindowController& controller, int minute) {
        ::currentDate().store(platform::Calendar::date(
            {dayCodeYear(day), dayCodeMonth(day), dayCodeDay(day), minute / 60, minute % 60}));
        controller.timeChanged();
    }

    const DayCode day = makeDayCode(2024, 3, 6);
    std::shared_ptr<support::RecordingSoundPlayer> player = std::make_shared<support::RecordingSoundPlayer>();
    std::shared_ptr<TodayWindowController> today;
};

} // namespace

TEST_F(MainWindowChimeTest, ASessionStartingOrEndingChimesButAResurfaceEndingIntoNothingDoesNot) {
    MainWindowController& controller = chimingWindow();
    ASSERT_TRUE(player->played.empty());
    // 18:00 starts A, and 19:00 ends it as B starts, which together make one chime. At 20:00 B
    // ends with nothing after it, and the count stays at two.
    const struct {
        int minute;
        std::size_t chimes;
    } ticks[] = {{1080, 1}, {1081, 1}, {1139, 1}, {1140, 2}, {1199, 2}, {1200, 2}, {1203, 2}};
    for (const auto& t : ticks) {
        tick(controller, t.minute);
        EXPECT_EQ(player->played.size(), t.chimes) << t.minute;
    }
    // A jump of two minutes into a session moves the current session without a chime.
    tick(controller, 1078);
    tick(controller, 1080);
    EXPECT_EQ(player->played.size(), 2u);
    EXPECT_EQ(controller.currentItem, controller.todayScheduleItems.front());
}

TEST_F(MainWindowChimeTest, OnlyTheFrontmostWindowWithAChimeOnPlaysIt) {
    MainWindowController& back = chimingWindow();
    // Opened second and ordered front, it leaves the first window behind, which therefore keeps
    // silent at 18:00 although its own session starts.
    MainWindowController& front = chimingWindow();
    tick(back, 1080);
    EXPECT_TRUE(player->played.empty());
    tick(front, 1080);
    EXPECT_EQ(player->played.size(), 1u);

    today = std::make_shared<TodayWindowController>();
    today->window()->makeKeyAndOrderFront();
    today->chimeOption = true;
    tick(front, 1140);
    EXPECT_EQ(player->played.size(), 1u);
    today->chimeOption = false;
    // Back to 18:59 first, so that 19:00 is reached by a step of one minute.
    tick(front, 1139);
    tick(front, 1140);
    EXPECT_EQ(player->played.size(), 2u);
}

TEST_F(MainWindowChimeTest, AfterMidnightOnTheInfoPaneTheChimeFollowsTheNewDay) {
    MainWindowController& controller = chimingWindow();
    ASSERT_EQ(controller.currentPaneKind(), MainWindowPane::info);
    ::currentDate().store(platform::Calendar::date({2024, 3, 7, 0, 1}));
    controller.timeChanged();
    EXPECT_EQ(controller.currentDate, makeDayCode(2024, 3, 7));
    // Minutes are counted from midnight, so 00:01 is 1.
    EXPECT_EQ(controller.currentTime, 1);
    // The reload asked for reads the new day's sessions: this window has no rink, so none.
    support::drainMainThread();
    EXPECT_TRUE(controller.todayScheduleItems.empty());
}
