#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A phone number packed in 64 bits: the digit count (7 or 10; 0 for no number) in the top 4 bits,
// the digits one per 4 bits with the last digit lowest.
using PackedPhoneNumber = std::uint64_t;

// 555-1234 or (212) 555-1234; the plain digits for another count; "" for no number and for a digit
// nibble above 9.
std::string formatPhoneNumber(PackedPhoneNumber packed);
// Digits with " ", "(", ")" and "-" between them; a leading 1 of 11 digits is dropped. "" gives 0;
// any other character or digit count gives no number.
std::optional<PackedPhoneNumber> packPhoneNumber(std::string_view text);
