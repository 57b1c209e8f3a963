/*
 * Builds the display texts of a session from its kind, times and subtitle, and reaches its week
 * through the block that holds it. The block must therefore outlive the item's use.
 */
#include "sync/records/ScheduleItem.h"

#include "sync/dates/DateText.h"
#include "sync/dates/DayCode.h"
#include "sync/dates/TimeText.h"
#include "sync/records/WeekSessions.h"
#include "sync/records/WeeklySchedule.h"

std::weak_ptr<const WeeklySchedule> ScheduleItem::weeklySchedule() const {
    return block->weeklySchedule;
}

std::string ScheduleItem::titleWithSeparator(const char* separator) const {
    if (subtitle.empty()) return sessionKindName(kind);
    // These two kinds show the subtitle alone; with no subtitle the line above has already
    // answered with the kind's name.
    if (kind == SessionKind::other || kind == SessionKind::skatingSchool) return std::string(subtitle);
    return sessionKindName(kind) + separator + std::string(subtitle);
}

std::string ScheduleItem::title() const {
    return titleWithSeparator(" \u2014 ");
}

std::string ScheduleItem::twoLineTitle() const {
    return titleWithSeparator("\n");
}

std::string ScheduleItem::tooltip() const {
    const auto week = weeklySchedule().lock();
    DayCode date = addDays(week ? week->weekOf : 0, day);
    std::int64_t start = time;
    // Moves a session after midnight to the next date: day 6 with time 1470 becomes the following
    // Sunday, start minute 30. The end is not reduced, so start 1410 and length 60 pass 1470 on.
    if (start >= 1440) {
        date = nextDay(date);
        start -= 1440;
    }
    const int startMinute = static_cast<int>(start);
    const int length = static_cast<int>(duration);
    std::string text = std::string(weekdayName(dayOfWeek(date))) + "\n" + shortDateText(date) + "\n" +
                       timeOfDayString(startMinute) + " - " + timeOfDayString(startMinute + length) + "\n(" +
                       durationString(length) + ")\n\n" + sessionKindName(kind);
    if (!subtitle.empty()) text += "\n" + std::string(subtitle);
    if (!note.empty()) text += "\n\n" + std::string(note);
    return text;
}
