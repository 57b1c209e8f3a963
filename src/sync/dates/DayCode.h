#pragma once

#include <cstdint>
#include <string_view>

// A calendar date as year << 16 | month << 8 | day; 0 is no date. Codes compare in date order.
// A code that is not a real date (month outside 1-12, day outside the month, year 0) counts as no
// date: every operation gives 0 for it, and so does a result past the year 65535.
using DayCode = std::uint32_t;

DayCode makeDayCode(int year, int month, int day);
// True for a code that is a real date. A walk over days or weeks tests it at each step, since a
// step from a code that is no date, or past the last year, gives 0, which lies below every date.
bool isDayCode(DayCode code);
int dayCodeYear(DayCode code);
int dayCodeMonth(DayCode code);
int dayCodeDay(DayCode code);

// Today and the minute of the day now, in the default time zone, pretend offset included.
DayCode currentDayCode();
int minuteOfDayNow();

bool isLeapYear(int year);
// The month's length; 0 for a month outside 1-12.
int daysInMonth(int year, int month);

DayCode nextDay(DayCode code);
DayCode previousDay(DayCode code);
DayCode addDays(DayCode code, std::int64_t n);
DayCode subtractDays(DayCode code, std::int64_t n);
// n months later; the day is kept, or the new month's last day when that is shorter.
DayCode addMonths(DayCode code, std::int64_t n);
DayCode firstOfPreviousMonth(DayCode code);
DayCode firstOfNextMonth(DayCode code);
DayCode lastOfMonth(DayCode code);

// 0 (Sunday) to 6 (Saturday). Weeks run Sunday to Saturday and are named by their Sunday.
int dayOfWeek(DayCode code);
DayCode weekStart(DayCode code);
// Codes that can bound a range of published weeks: two real dates, both Sundays.
bool isWeekRange(DayCode first, DayCode last);
DayCode weekEnd(DayCode code);
// The weekday of 1 January of any year, 0-6.
int weekdayOfJanuary1(int year);

// English names; "" outside 1-12 or 0-6.
std::string_view monthName(int month);
std::string_view weekdayAbbreviation(int weekday);
std::string_view weekdayName(int weekday);
