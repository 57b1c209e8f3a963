#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/dates/DayCode.h"

#include <optional>
#include <string>

// Texts of dates; "" for a code that is no date.
std::string shortDateText(DayCode code);           // 3/5/24
std::string longDateText(DayCode code);            // March 5, 2024
std::string longDateTextWithWeekday(DayCode code); // Tuesday, March 5, 2024

// A moment that the calendar and the texts can take: finite and within about 30,000 years of
// 2001. The dates of received files are refused outside it.
bool isRepresentableDate(platform::TimeInterval date);

// Texts of moments in the default time zone; "?" for a moment that is not representable.
std::string dateTimeStringFromInterval(platform::TimeInterval time);    // 3/5/2024 1:07:09 pm; 0 gives "0.0"
std::string dateTimeString(std::optional<platform::TimeInterval> date); // no date gives "?"

struct DateAndTimeStrings {
    std::string date; // Tue  3/5/24
    std::string time; // 1:07:09 pm, or 1:07:09.250000000 pm
};
DateAndTimeStrings dateAndTimeStrings(platform::TimeInterval date, bool withNanoseconds);
