/*
 * Names the shown week or day in words, judging today, yesterday and tomorrow by the machine's
 * day.
 */
#include "mainwindow/ScheduleDescription.h"

#include "sync/dates/DateText.h"

std::string scheduleDescription(ScheduleViewOption option, DayCode displayDate, DayCode machineDay) {
    // Without a rink there is no date to name.
    if (displayDate == 0) return "";
    // Days of one week give one text, since the week's start is named.
    if (option == ScheduleViewOption::weekly) return "Week of " + longDateText(weekStart(displayDate));
    std::string text = longDateTextWithWeekday(displayDate);
    if (displayDate == machineDay)
        text += "   (Today)";
    else if (displayDate == previousDay(machineDay))
        text += "   (Yesterday)";
    else if (displayDate == nextDay(machineDay))
        text += "   (Tomorrow)";
    return text;
}
