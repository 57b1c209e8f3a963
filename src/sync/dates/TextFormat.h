#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal digits with "," between groups of three: 1,234,567.
std::string groupedIntegerString(std::uint64_t value);
// 999 bytes, 1.0 KB, 995.0 KB, 1.0 MB, 1.0 GB.
std::string byteCountString(std::uint64_t count);

// first + separator + second when both are non-empty, else whichever is non-empty (the second, or "").
std::string joinNonEmpty(std::optional<std::string_view> first, std::optional<std::string_view> second,
                         std::optional<std::string_view> separator);
// True when the text is empty or nothing but " " (a tab counts as text).
bool isAllSpaces(std::string_view text);
// The text's lines with the separator after each one that is followed by a line break; blank lines vanish.
std::string joinLines(std::string_view text, std::string_view separator);
