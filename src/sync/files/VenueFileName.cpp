/*
 * Parses and builds the file names of a venue. A name is cut at "_" and its halves at "-", each
 * time into an exact number of parts, so a surplus separator gives none. Numbers go through
 * parseDecimalDigits, which takes no sign or blank.
 */
#include "sync/files/VenueFileName.h"

#include <fmt/format.h>
#include <limits>
#include <vector>

namespace {

// Gives one part more than there are separators, empty parts included: "a--b" gives three, and an
// empty text gives one. The callers' part counts rely on this. The parts are views into the text
// and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// "venue-<ID>" gives the ID.
std::optional<std::int64_t> parseVenuePart(std::string_view text) {
    const auto parts = split(text, '-');
    if (parts.size() != 2 || parts[0] != "venue") return std::nullopt;
    return parseDecimalDigits(parts[1]);
}

// "week-<y>-<m>-<d>" gives the day code of a real date.
std::optional<DayCode> parseWeekPart(std::string_view text) {
    // Leading zeros are allowed, so "week-2024-3-3" and "week-2024-03-03" give the same day code.
    const auto parts = split(text, '-');
    if (parts.size() != 4 || parts[0] != "week") return std::nullopt;
    const auto year = parseDecimalDigits(parts[1]);
    const auto month = parseDecimalDigits(parts[2]);
    const auto day = parseDecimalDigits(parts[3]);
    if (!year || !month || !day) return std::nullopt;
    // Ranges are tested on the 64-bit values, before the casts to int could cut a huge number down
    // to a plausible one, and the month is known to be 1 to 12 before daysInMonth is asked.
    if (*year < 1 || *year > 0xFFFF || *month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > daysInMonth(int(*year), int(*month))) return std::nullopt;
    return makeDayCode(int(*year), int(*month), int(*day));
}

} // namespace

std::optional<std::int64_t> parseDecimalDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Tested before the multiplication, because signed overflow is undefined. After
        // 922337203685477580 a digit 7 still fits and gives the largest value, while an 8 is
        // refused.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<VenueWeek> parseVenueFileName(std::string_view baseName) {
    const auto parts = split(baseName, '_');
    if (parts.size() != 2) return std::nullopt;
    const auto venueID = parseVenuePart(parts[0]);
    if (!venueID) return std::nullopt;
    const auto weekOf = parseWeekPart(parts[1]);
    if (!weekOf) return std::nullopt;
    return VenueWeek{*venueID, *weekOf};
}

std::optional<std::int64_t> parseSchedulesFileName(std::string_view fileName) {
    constexpr std::string_view extension = ".b1";
    if (!fileName.ends_with(extension)) return std::nullopt;
    const auto parts = split(fileName.substr(0, fileName.size() - extension.size()), '_');
    if (parts.size() != 2 || parts[1] != "schedules") return std::nullopt;
    return parseVenuePart(parts[0]);
}

std::string schedulesFileName(std::int64_t venueID) {
    return fmt::format("venue-{}_schedules.b1", venueID);
}

PathExtension splitPathExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // "a.b.c" splits into "a.b" and "c". A name ending in a dot gives an empty extension, just as
    // a name without one does, but its base loses the dot.
    if (dot == std::string_view::npos || dot == 0) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}
