#include "sync/encoding/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// Where the run of ASCII bytes from `i` ends, passed over eight bytes at a time.
std::size_t endOfAscii(const std::uint8_t* p, std::size_t i, std::size_t size) {
    constexpr std::uint64_t highBits = 0x8080808080808080;
    for (std::uint64_t word; i + 8 <= size; i += 8) {
        std::memcpy(&word, p + i, 8);
        if (word & highBits) break;
    }
    while (i < size && p[i] < 0x80)
        ++i;
    return i;
}

} // namespace

bool isValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = p[i];
        if (lead < 0x80) {
            i = endOfAscii(p, i, size);
            continue;
        }
        // The lead byte fixes the sequence length and the allowed range of the
        // second byte; that range is what rules out overlong forms, surrogates
        // and code points above U+10FFFF.
        std::size_t count;
        std::uint8_t low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (size - i < count) return false;
        if (p[i + 1] < low || p[i + 1] > high) return false;
        for (std::size_t k = 2; k < count; ++k)
            if (!isContinuation(p[i + k])) return false;
        i += count;
    }
    return true;
}
