#pragma once

#include "sync/dates/DayCode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The names of a venue's files in a rink folder: the schedules file
// "venue-<ID>_schedules.b1" and the weekly files "venue-<ID>_week-<y>-<m>-<d>.b1".
// Names come from the server, so every parse is strict: decimal digits only,
// no overflow, and a week that is a real date.

struct VenueWeek {
    std::int64_t venueID = 0;
    DayCode weekOf = 0;
    bool operator==(const VenueWeek&) const = default;
};

// A weekly file name without its extension: "venue-12_week-2024-03-03".
std::optional<VenueWeek> parseVenueFileName(std::string_view baseName);

// A schedules file name with its extension: "venue-12_schedules.b1" gives 12.
std::optional<std::int64_t> parseSchedulesFileName(std::string_view fileName);

// The canonical schedules file name of a venue.
std::string schedulesFileName(std::int64_t venueID);

// A file name split before its extension (the part after the last "."; none for ".name").
struct PathExtension {
    std::string_view base;
    std::string_view extension;
};
PathExtension splitPathExtension(std::string_view name);

// A decimal number of digits alone that fits in 63 bits.
std::optional<std::int64_t> parseDecimalDigits(std::string_view text);
