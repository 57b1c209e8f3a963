#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no stray or missing continuation bytes.
bool isValidUtf8(std::string_view bytes);

// True when every byte is ASCII (and so the bytes are UTF-8): the quick test for the short texts
// of the data files, eight bytes at a time.
inline bool isAscii(std::string_view bytes) {
    constexpr std::uint64_t highBits = 0x8080808080808080;
    const char* p = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 8) {
        std::uint8_t high = 0;
        for (std::size_t i = 0; i < size; ++i)
            high |= static_cast<std::uint8_t>(p[i]);
        return high < 0x80;
    }
    std::uint64_t word = 0, high = 0;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::memcpy(&word, p + i, 8);
        high |= word;
    }
    std::memcpy(&word, p + size - 8, 8); // the last eight, overlapping the words before
    return ((high | word) & highBits) == 0;
}
