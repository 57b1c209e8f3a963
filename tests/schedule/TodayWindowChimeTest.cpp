/*
 * Moves today windows from minute to minute by hand and reads which sounds the fixture's player
 * was asked for. The player's list only grows during a test, so expected counts are running totals
 * and not the sounds of one step. A chime depends on the size of the step, on a session starting
 * or ending in it, on the window's option and on which chiming window is in front.
 */
#include "TodayWindowFixture.h"

#include "platform/ui/Application.h"
#include "sync/records/Venue.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace fixture;
using platform::Value;

namespace {

// The whole list is compared, so a wrong sound fails as well as a wrong number of them; a count of
// 0 gives the empty list.
const std::vector<std::string> chimes(std::size_t count) {
    return std::vector<std::string>(count, "RuzorOzoze");
}

Settings chimeOn() {
    return {{"chimeOption", Value::fromBool(true)}};
}

} // namespace

TEST_F(TodayWindowTest, ASessionStartingOrEndingChimesOnAMinuteStepAndAJumpDoesNot) {
    TodayWindowController& controller = openOn(mainRinkID, chimeOn());
    tick(controller, wednesday, 11, 28);
    // Totals so far. The step to 11:30 starts a session and the one to 13:00 ends it, one chime
    // each, while 11:31 to 12:59 stays inside and is silent. From 9:00 to 11:35 the session
    // changes, but the step is longer than a minute.
    const struct {
        int hour, minute;
        std::size_t chimes;
    } ticks[] = {
        {11, 29, 0},
        {11, 30, 1},
        {11, 31, 1},
        {12, 59, 1},
        {13, 0, 2},
        {13, 1, 2},
        // A jump back into the morning and then into the session at 11:30 moves without a sound.
        {8, 58, 2},
        {8, 59, 2},
        {9, 0, 3},
        {11, 35, 3},
        {11, 36, 3},
    };
    for (const auto& t : ticks) {
        tick(controller, wednesday, t.hour, t.minute);
        EXPECT_EQ(player->played, chimes(t.chimes)) << t.hour << ":" << t.minute;
    }
    // A silent jump still updates the current session.
    EXPECT_EQ(controller.currentItem->time, 690);

    controller.chimeOption = false;
    // The same step from 12:59 to 13:00 that chimed above, now with the option off.
    tick(controller, wednesday, 12, 59);
    tick(controller, wednesday, 13, 0);
    EXPECT_EQ(player->played, chimes(3));
}

TEST_F(TodayWindowTest, OfTwoChimingTodayWindowsOnlyTheFrontmostChimes) {
    TodayWindowController& back = openOn(mainRinkID, chimeOn());
    TodayWindowController& front = openOn(mainRinkID, chimeOn());
    // The window opened last is in front, which the rest of the test relies on.
    ASSERT_EQ(platform::Application::orderedWindows().front(), front.window());
    for (TodayWindowController* controller : {&back, &front})
        tick(*controller, wednesday, 11, 29);
    // A session starts here for the back window too, but a chiming window is in front of it.
    tick(back, wednesday, 11, 30);
    EXPECT_TRUE(player->played.empty());
    tick(front, wednesday, 11, 30);
    EXPECT_EQ(player->played, chimes(1));

    // With the front window's chime off, the one behind it chimes.
    front.chimeOption = false;
    // The order of the windows has not changed; the front one is passed over because its option is
    // off.
    tick(back, wednesday, 12, 59);
    tick(back, wednesday, 13, 0);
    EXPECT_EQ(player->played, chimes(2));
}

TEST_F(TodayWindowTest, AfterASwitchToAVenueWhoseWeekIsNotLoadedTheNextMinuteDoesNotChime) {
    TodayWindowController& controller = openOn(mainRinkID, chimeOn());
    tick(controller, wednesday, 11, 45);
    // A session has to be under way before the switch, or its disappearance would prove nothing.
    ASSERT_NE(controller.currentItem, nullptr);
    // The studio rink's weeks never arrive.
    server.script(serverPath("venue-9_schedules.b1"), silence());
    for (const auto& venue : controller.chosenRink()->venues())
        if (venue->venueID == studioRinkID) controller.selectVenue(venue);
    // Lets the work queued by the switch run before the state is read.
    support::drainMainThread();
    EXPECT_FALSE(controller.isAwaitingData());
    EXPECT_TRUE(controller.todayScheduleItems.empty());
    EXPECT_EQ(controller.currentItem, nullptr);

    // A one-minute step from a session to none looks like that session's end, yet it was the venue
    // that changed.
    tick(controller, wednesday, 11, 46);
    EXPECT_TRUE(player->played.empty());
}

TEST_F(TodayWindowTest, AKeyPressPlaysTinkAndGoesNoFurther) {
    TodayWindowController& controller = openOn(mainRinkID);
    QTest::keyClick(controller.window()->widget(), Qt::Key_A);
    QTest::keyClick(controller.window()->widget(), Qt::Key_Down);
    EXPECT_EQ(player->played, (std::vector<std::string>{"Tink", "Tink"}));
}
