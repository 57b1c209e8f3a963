#pragma once

#include "shell/ScheduleViewOption.h"
#include "sync/dates/DayCode.h"

#include <string>

// The text under the schedule controls naming what the pages show: the week of displayDate, or
// the day with "(Today)", "(Yesterday)" or "(Tomorrow)" by the machine's day;
// nothing for no date.
std::string scheduleDescription(ScheduleViewOption option, DayCode displayDate, DayCode machineDay);
