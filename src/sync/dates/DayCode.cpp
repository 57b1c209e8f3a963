/*
 * Does calendar arithmetic on dates packed into one integer. split unpacks and checks a code, and
 * the year 0 it gives for anything that is no date is what the other operations test; makeDayCode
 * checks again when packing, so a result out of range becomes 0. Day steps go through a running
 * day number and month steps through a running month count. A 0 stays 0 through further steps, so
 * calls can be chained without a test after each.
 */
#include "sync/dates/DayCode.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "sync/dates/PretendOffset.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The year takes the upper 16 bits of a code, and this is the largest value they hold.
constexpr int maxYear = 0xFFFF;
// Steps beyond these leave the range of years from any date; the bounds also keep sums from overflowing.
constexpr std::int64_t maxDayStep = std::int64_t(maxYear + 1) * 366;
constexpr std::int64_t maxMonthStep = std::int64_t(maxYear + 1) * 12;

// Row 0 is for common years and row 1 for leap years, so the result of isLeapYear serves as the
// index.
constexpr std::array<std::array<int, 12>, 2> monthLengths{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

// Day of the year of each month's 1st.
constexpr std::array<std::array<int, 12>, 2> firstDayOfMonth{{
    {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
    {1, 32, 61, 92, 122, 153, 183, 214, 245, 275, 306, 336},
}};

constexpr std::array<std::string_view, 12> monthNames{"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> weekdayAbbreviations{"Sun", "Mon", "Tue", "Wed",
                                                               "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> weekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

struct Ymd {
    int year;
    int month;
    int day;
};

// The parts of a code that is a real date; year 0 marks anything else.
Ymd split(DayCode code) {
    const Ymd date{int(code >> 16), int((code >> 8) & 0xFF), int(code & 0xFF)};
    // daysInMonth gives 0 for a month outside 1-12, so the last test refuses bad months too.
    if (date.year < 1 || date.day < 1 || date.day > daysInMonth(date.year, date.month)) return {0, 0, 0};
    return date;
}

// Days from 0001-01-01 to 1 January of the year (year >= 1).
constexpr std::int64_t daysBeforeYear(std::int64_t year) {
    const std::int64_t y = year - 1;
    // Each fourth year adds a day, except the hundreds that are not multiples of 400. For 2024, y
    // is 2023: 738395 + 505 - 20 + 5 = 738885.
    return 365 * y + y / 4 - y / 100 + y / 400;
}

std::int64_t dayNumber(const Ymd& date) {
    // Counts from 0 at 0001-01-01. For 5 March 2024: 738885 + 61 - 1 + 5 - 1 = 738949.
    return daysBeforeYear(date.year) + firstDayOfMonth[isLeapYear(date.year)][date.month - 1] - 1 + date.day -
           1;
}

// Day numbers turn day steps of any size into one addition instead of a walk through the months.
DayCode fromDayNumber(std::int64_t number) {
    if (number < 0 || number >= daysBeforeYear(maxYear + 1)) return 0;
    // 146097 days make 400 years; the estimate is at most one year off.
    std::int64_t year = number * 400 / 146097 + 1;
    // Day number 365 is 0002-01-01, but 365 * 400 / 146097 is 0 and the estimate gives year 1;
    // this loop lifts it to 2.
    while (daysBeforeYear(year + 1) <= number)
        ++year;
    while (daysBeforeYear(year) > number)
        --year;
    const int dayOfYear = int(number - daysBeforeYear(year)) + 1;
    const auto& firsts = firstDayOfMonth[isLeapYear(int(year))];
    int month = 12;
    // January's entry is 1 and dayOfYear is at least 1, so the walk stops there at the latest.
    while (firsts[month - 1] > dayOfYear)
        --month;
    return makeDayCode(int(year), month, dayOfYear - firsts[month - 1] + 1);
}

DayCode shiftDays(DayCode code, std::int64_t n) {
    const Ymd date = split(code);
    if (date.year == 0 || n > maxDayStep || n < -maxDayStep) return 0;
    return fromDayNumber(dayNumber(date) + n);
}

// The day is kept, or the new month's last day when that is shorter.
DayCode shiftMonths(DayCode code, std::int64_t n) {
    const Ymd date = split(code);
    if (date.year == 0 || n > maxMonthStep || n < -maxMonthStep) return 0;
    // January of the year 1 is month 12 in this count, hence the lower bound below. 31 January
    // 2024 plus 1 month is 24288 + 1 = 24289, which splits into 2024 and February, and the day 31
    // becomes 29.
    const std::int64_t months = std::int64_t(date.year) * 12 + date.month - 1 + n;
    if (months < 12 || months / 12 > maxYear) return 0;
    const int year = int(months / 12);
    const int month = int(months % 12) + 1;
    return makeDayCode(year, month, std::min(date.day, daysInMonth(year, month)));
}

DayCode firstOfMonth(DayCode code) {
    return makeDayCode(dayCodeYear(code), dayCodeMonth(code), 1);
}

// Reads the clock anew at each call, so a day and a minute taken by two calls can lie on either
// side of midnight.
platform::DateComponents nowParts() {
    return platform::Calendar::components(platform::Clock::now() + pretendOffset.load());
}

template <std::size_t N> std::string_view entry(const std::array<std::string_view, N>& table, int index) {
    return index >= 0 && std::size_t(index) < N ? table[std::size_t(index)] : std::string_view();
}

} // namespace

DayCode makeDayCode(int year, int month, int day) {
    if (year < 1 || year > maxYear || day < 1 || day > daysInMonth(year, month)) return 0;
    // The tests above keep each part within its own bits: 2024, 3 and 5 give 0x07E80305.
    return DayCode(year) << 16 | DayCode(month) << 8 | DayCode(day);
}

bool isDayCode(DayCode code) {
    return split(code).year != 0;
}

int dayCodeYear(DayCode code) {
    return split(code).year;
}
int dayCodeMonth(DayCode code) {
    return split(code).month;
}
int dayCodeDay(DayCode code) {
    return split(code).day;
}

DayCode currentDayCode() {
    const platform::DateComponents now = nowParts();
    return makeDayCode(now.year, now.month, now.day);
}

int minuteOfDayNow() {
    const platform::DateComponents now = nowParts();
    return now.hour * 60 + now.minute;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    return monthLengths[isLeapYear(year)][month - 1];
}

DayCode nextDay(DayCode code) {
    return shiftDays(code, 1);
}
DayCode previousDay(DayCode code) {
    return shiftDays(code, -1);
}
DayCode addDays(DayCode code, std::int64_t n) {
    return shiftDays(code, n);
}
DayCode subtractDays(DayCode code, std::int64_t n) {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow; 0 is
    // also what shiftDays gives for steps that large.
    return n == std::numeric_limits<std::int64_t>::min() ? 0 : shiftDays(code, -n);
}
DayCode addMonths(DayCode code, std::int64_t n) {
    return shiftMonths(code, n);
}
DayCode firstOfPreviousMonth(DayCode code) {
    // The month step may shorten the day, which no longer matters: 31 March 2024 goes to 29
    // February and then to 1 February.
    return firstOfMonth(shiftMonths(code, -1));
}
DayCode firstOfNextMonth(DayCode code) {
    return firstOfMonth(shiftMonths(code, 1));
}

DayCode lastOfMonth(DayCode code) {
    const Ymd date = split(code);
    return date.year == 0 ? 0 : makeDayCode(date.year, date.month, daysInMonth(date.year, date.month));
}

int dayOfWeek(DayCode code) {
    const Ymd date = split(code);
    // This 0 is also Sunday's number, so a caller that must tell them apart tests isDayCode as
    // well, as isWeekRange does.
    if (date.year == 0) return 0;
    const int dayOfYear = firstDayOfMonth[isLeapYear(date.year)][date.month - 1] + date.day - 1;
    // 5 March 2024 is day 65 of a year that began on a Monday: (1 + 65 - 1) % 7 = 2, a Tuesday.
    return (weekdayOfJanuary1(date.year) + dayOfYear - 1) % 7;
}

DayCode weekStart(DayCode code) {
    // 1 to 6 January of the year 1 give 0, because their Sunday lies before the first day number.
    return shiftDays(code, -dayOfWeek(code));
}

bool isWeekRange(DayCode first, DayCode last) {
    return isDayCode(first) && isDayCode(last) && dayOfWeek(first) == 0 && dayOfWeek(last) == 0;
}

DayCode weekEnd(DayCode code) {
    return shiftDays(code, 6 - dayOfWeek(code));
}

int weekdayOfJanuary1(int year) {
    // The calendar repeats every 400 years (146097 days, a whole number of weeks), so any year maps
    // to one of 1-400; 1 January of the year 1 was a Monday.
    const int inCycle = (year % 400 + 399) % 400 + 1;
    // Adding 1 makes Sunday 0, as day number 0 was a Monday. 2024 maps to 24, with 8400 days
    // before it, and 8401 % 7 = 1, a Monday.
    return int((daysBeforeYear(inCycle) + 1) % 7);
}

std::string_view monthName(int month) {
    // Months count from 1 and the table from 0; month 0 becomes index -1, for which entry gives an
    // empty text.
    return entry(monthNames, month - 1);
}
std::string_view weekdayAbbreviation(int weekday) {
    return entry(weekdayAbbreviations, weekday);
}
std::string_view weekdayName(int weekday) {
    return entry(weekdayNames, weekday);
}
