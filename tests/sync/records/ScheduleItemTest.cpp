/*
 * Checks the texts that a schedule item builds for display and the lifetime of an item made on its
 * own. WeekSessions::single() makes each item from a kind, a day, a start minute, a length and its
 * texts; the tooltip also needs the week, which turns the day into a date.
 */
#include "sync/records/ScheduleItem.h"
#include "sync/records/WeekSessions.h"
#include "sync/records/WeeklySchedule.h"

#include <gtest/gtest.h>

namespace {

TEST(ScheduleItemTitle, CombinesTheKindsNameAndTheSubtitle) {
    // For the skating school and other kinds a subtitle replaces the kind's name, while for
    // freestyle it is added to the name. Without a subtitle the name stands alone, even for other.
    const struct {
        SessionKind kind;
        const char* subtitle;
        const char* title;
        const char* twoLineTitle;
    } cases[] = {
        {SessionKind::skatingSchool, "Learn to Skate", "Learn to Skate", "Learn to Skate"},
        {SessionKind::other, "Open House", "Open House", "Open House"},
        {SessionKind::publicSession, "", "Public Session", "Public Session"},
        {SessionKind::other, "", "Other", "Other"},
        {SessionKind::freestyle, "Patch", "Freestyle \u2014 Patch", "Freestyle\nPatch"},
    };
    for (const auto& c : cases) {
        const auto item = WeekSessions::single(c.kind, 1, 600, 60, c.subtitle, "", {});
        EXPECT_EQ(item->title(), c.title);
        EXPECT_EQ(item->twoLineTitle(), c.twoLineTitle);
    }
}

TEST(ScheduleItemTooltip, DescribesTheSessionWithAfterMidnightStartsOnTheNextDay) {
    const auto week =
        std::make_shared<const WeeklySchedule>(std::weak_ptr<Venue>(), makeDayCode(2025, 1, 5), 0);
    // Start minutes count from midnight of the item's day and may pass 1440. Day 6 of the week of
    // January 5 is Saturday the 11th; minute 1500 is 1:00 am a day later, so the tooltip says
    // Sunday the 12th. The hockey game starts at minute 1380, before midnight, so it keeps its own
    // day although it ends on the next.
    const struct {
        std::shared_ptr<const ScheduleItem> item;
        const char* tooltip;
    } cases[] = {
        {WeekSessions::single(SessionKind::freestyle, 6, 1500, 90, "Late", "Bring ID", week),
         "Sunday\n1/12/25\n1:00 am - 2:30 am\n(1 hr 30 min)\n\nFreestyle\nLate\n\nBring ID"},
        {WeekSessions::single(SessionKind::publicSession, 2, 600, 45, "", "", week),
         "Tuesday\n1/7/25\n10:00 am - 10:45 am\n(45 min)\n\nPublic Session"},
        {WeekSessions::single(SessionKind::hockeyGame, 0, 1380, 120, "", "Finals", week),
         "Sunday\n1/5/25\n11:00 pm - 1:00 am\n(2 hr)\n\nHockey Game\n\nFinals"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.item->tooltip(), c.tooltip);
}

} // namespace

// A session made on its own keeps a copy of its texts, long or short, and counts as live while it
// is held.
TEST(ScheduleItemOnItsOwn, KeepsItsTextsAndCountsAsLive) {
    // Compared as a difference, since items held elsewhere in the process would count too.
    const long before = platform::InstanceCounted<ScheduleItem>::liveInstances();
    const struct {
        const char* subtitle;
        const char* note;
    } cases[] = {
        {"A subtitle longer than the short-string buffer", "Note"}, {"Patch", "Ask"}, {"", "Only a note"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtitle);
        std::string subtitle = c.subtitle, note = c.note;
        const auto made = WeekSessions::single(SessionKind::freestyle, 1, 600, 60, subtitle, note, {});
        // Overwrites the source texts at the same length, so an item that merely referred to them
        // would now show x's.
        subtitle.assign(subtitle.size(), 'x');
        note.assign(note.size(), 'x');
        EXPECT_EQ(platform::InstanceCounted<ScheduleItem>::liveInstances(), before + 1);
        EXPECT_EQ(made->subtitle, c.subtitle);
        EXPECT_EQ(made->note, c.note);
    }
    EXPECT_EQ(platform::InstanceCounted<ScheduleItem>::liveInstances(), before);
}
