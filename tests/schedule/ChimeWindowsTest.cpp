/*
 * Checks two decisions, whether a change of session calls for a chime and which of several windows
 * plays it. Both are free functions given all they need as arguments, so no clock or real window
 * is involved.
 */
#include "schedule/ChimeWindows.h"
#include "sync/records/WeekSessions.h"

#include <gtest/gtest.h>

namespace {

struct StandIn final : ChimeWindowProtocol {
    explicit StandIn(bool on) : on(on) {}
    bool chimeIsOn() const override { return on; }
    bool on;
};

// Builds an item that differs between calls just in kind and start time.
std::shared_ptr<const ScheduleItem> session(SessionKind kind, std::int64_t time) {
    return WeekSessions::single(kind, 0, time, 60, "", "", {});
}

} // namespace

// The time must move forward by exactly one: 1079 to 1080 chimes, while 1078 to 1080, standing
// still and going back do not. Public session to resurface chimes, but resurface to or from
// nothing stays silent.
TEST(ChimeWindows, AChangeOfSessionChimesOnlyOnAOneMinuteStepAndNotBetweenResurfaceAndNothing) {
    const auto publicSession = session(SessionKind::publicSession, 1080);
    const auto resurface = session(SessionKind::resurface, 1140);
    const struct {
        int from, to;
        const ScheduleItem *previous, *next;
        bool chimes;
    } cases[] = {
        {1079, 1080, nullptr, publicSession.get(), true},
        {1139, 1140, publicSession.get(), resurface.get(), true},
        {1199, 1200, resurface.get(), nullptr, false},
        {1139, 1140, nullptr, resurface.get(), false},
        {1078, 1080, nullptr, publicSession.get(), false},
        {1080, 1080, nullptr, publicSession.get(), false},
        {1081, 1080, publicSession.get(), nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sessionChangeChimes(c.from, c.to, c.previous, c.next), c.chimes)
            << c.from << " -> " << c.to;
}

// The first window in the list whose chime is on plays; silent and null entries are skipped. With
// an empty list, a window with its chime on plays for itself.
TEST(ChimeWindows, TheFrontmostWindowWithItsChimeOnPlaysIt) {
    StandIn frontMain(true), backMain(true), today(true), silentToday(false);
    using List = std::vector<const ChimeWindowProtocol*>;
    EXPECT_TRUE(isChimingWindow(frontMain, List{&frontMain, &backMain}));
    EXPECT_FALSE(isChimingWindow(backMain, List{&frontMain, &backMain}));
    EXPECT_FALSE(isChimingWindow(frontMain, List{&today, &frontMain, &backMain}));
    EXPECT_TRUE(isChimingWindow(frontMain, List{&silentToday, nullptr, &frontMain, &backMain}));
    backMain.on = true;
    frontMain.on = false;
    EXPECT_TRUE(isChimingWindow(backMain, List{&frontMain, &backMain}));
    EXPECT_TRUE(isChimingWindow(backMain, List{}));
}
