/*
 * Packing shifts each digit in from the right and then sets the count above them. Formatting reads
 * that count first and walks the digits from the highest one down. Both sides depend on the same
 * nibble layout, so a change to one needs the other.
 */
#include "sync/dates/PhoneNumber.h"

namespace {

constexpr int countShift = 60;
constexpr std::uint64_t tenDigitsMask = (std::uint64_t(1) << 40) - 1;

} // namespace

std::string formatPhoneNumber(PackedPhoneNumber packed) {
    const int count = int(packed >> countShift);
    std::string text;
    for (int i = count - 1; i >= 0; --i) {
        // With a count of 7, i runs from 6 to 0, so the first digit comes from bits 24 to 27.
        const int digit = int((packed >> (4 * i)) & 0xF);
        if (digit > 9) return "";
        if (count == 10 && i == 9) text += '(';
        if (count == 10 && i == 6) text += ") ";
        if ((count == 7 || count == 10) && i == 3) text += '-';
        text += char('0' + digit);
    }
    return text;
}

std::optional<PackedPhoneNumber> packPhoneNumber(std::string_view text) {
    // Only text of no characters gives 0; separators alone reach the end with a count of 0 and
    // give no number.
    if (text.empty()) return 0;
    std::uint64_t digits = 0;
    int count = 0;
    for (const char c : text) {
        if (c == ' ' || c == '(' || c == ')' || c == '-') continue;
        if (c < '0' || c > '9') return std::nullopt;
        // Only 7 to 11 digits are kept, so a longer run may spill out of the top without harm.
        digits = digits << 4 | std::uint64_t(c - '0');
        ++count;
    }
    if (count == 7) return std::uint64_t(7) << countShift | digits;
    if (count == 10) return std::uint64_t(10) << countShift | digits;
    // Eleven digits fill 44 bits, so the shift by 40 leaves the first one: 12125551234 passes, and
    // the mask then keeps 2125551234.
    if (count == 11 && (digits >> 40) == 1) return std::uint64_t(10) << countShift | (digits & tenDigitsMask);
    return std::nullopt;
}
