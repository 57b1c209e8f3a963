#pragma once

#include <string>

// Texts of minutes of the day (0-2879; from 1440 on the times of the next day; others wrap into a day).
std::string timeOfDayString(int minuteOfDay);    // 1:05 pm
std::string endTimeOfDayString(int minuteOfDay); // the same text, for the end of a session
std::string hoursMinutesString(int minuteOfDay); // 1:05

// Texts of lengths of time.
std::string durationString(int minutes);          // 45 min, 2 hr, 1 hr 30 min
std::string elapsedShortString(double seconds);   // 4:05, 1:02:05, - 4:05
std::string elapsedTimeString(double seconds);    // 4:05.3, 1:02:05.5, - 4:05.3
std::string minutesOrHoursString(double seconds); // 59 sec, 1 minute, 2 minutes, 1 hr 30 min, 2 hours
