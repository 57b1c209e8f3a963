/*
 * Small text helpers without shared state: number and byte-count texts, joining of two optional
 * parts, a test for blank text, and replacing of line breaks by a separator. Only the last scans
 * UTF-8, through a helper that measures the break at a given byte.
 */
#include "sync/dates/TextFormat.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/printf.h>

namespace {

// The byte length of the line break that starts at the position, 0 when there is none: LF, VT, FF, CR,
// and in UTF-8 NEL (U+0085), LINE SEPARATOR (U+2028) and PARAGRAPH SEPARATOR (U+2029).
std::size_t lineBreakLength(std::string_view text, std::size_t position) {
    // The position must lie below the text's size, since the first byte is read without a check.
    const std::string_view rest = text.substr(position);
    if (rest[0] >= '\n' && rest[0] <= '\r') return 1;
    if (rest.starts_with("\xC2\x85")) return 2;
    if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) return 3;
    return 0;
}

} // namespace

std::string groupedIntegerString(std::uint64_t value) {
    const std::string digits = fmt::format("{}", value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t fromRight = digits.size() - 1 - i;
        text += digits[i];
        // In 1234567 the 1 has six digits to its right and the 4 has three, so a comma follows
        // each; the last digit has none and gets no comma.
        if (fromRight != 0 && fromRight % 3 == 0) text += ',';
    }
    return text;
}

std::string byteCountString(std::uint64_t count) {
    if (count < 1000) return fmt::format("{} bytes", count);
    double scaled = double(count) / 1000;
    // Switching units at 995 rather than 1000 keeps the text short: 994999 shows as 995.0 KB,
    // while 995000 becomes 0.995 and rounds to 1.0 MB.
    if (scaled < 995) return fmt::sprintf("%0.1f KB", scaled);
    scaled /= 1000;
    if (scaled < 995) return fmt::sprintf("%0.1f MB", scaled);
    return fmt::sprintf("%0.1f GB", scaled / 1000);
}

std::string joinNonEmpty(std::optional<std::string_view> first, std::optional<std::string_view> second,
                         std::optional<std::string_view> separator) {
    const bool hasFirst = first && !first->empty();
    const bool hasSecond = second && !second->empty();
    // A missing separator counts as an empty one, so the two parts then touch.
    if (hasFirst && hasSecond) return fmt::format("{}{}{}", *first, separator.value_or(""), *second);
    if (hasFirst) return std::string(*first);
    return std::string(second.value_or(""));
}

bool isAllSpaces(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string joinLines(std::string_view text, std::string_view separator) {
    std::string result;
    std::size_t position = 0, lower = 0;
    while (lower < text.size()) {
        const std::size_t length = lineBreakLength(text, lower);
        if (length == 0) {
            ++lower;
            continue;
        }
        // An empty line adds neither text nor separator. That also makes CR LF act as one break:
        // in "a\r\nb" the CR ends "a", and the LF finds nothing before it.
        if (position < lower) {
            result.append(text.substr(position, lower - position));
            result.append(separator);
        }
        position = lower = lower + length;
    }
    // The tail after the last break gets no separator. When the text ends in a break, position
    // equals the size, which substr accepts and answers with an empty view.
    result.append(text.substr(position));
    return result;
}
