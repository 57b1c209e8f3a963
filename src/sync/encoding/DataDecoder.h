#pragma once

#include "platform/core/Data.h"
#include "sync/encoding/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

// Reads values of the .b1 form in order, in place. A read that would pass the
// end of the data, or meets a count byte outside the format, returns 0, false
// or empty, moves to the end and sets the failure flag, so that every later
// read fails too until reset().
class DataDecoder final {
public:
    // Reads the bytes where they are: they must outlive the decoder.
    explicit DataDecoder(std::span<const std::uint8_t> data)
        : start(data.data()), next(start), end(start + data.size()) {}
    // Takes the bytes over, without copying them.
    explicit DataDecoder(platform::Data&& data);
    DataDecoder(DataDecoder&&) = default;
    DataDecoder(const DataDecoder&) = delete;
    DataDecoder& operator=(const DataDecoder&) = delete;

    std::int64_t getInt() { return static_cast<std::int64_t>(getVarying(-8, 8)); }
    std::int64_t getInt64() { return getInt(); }
    std::uint64_t getUInt64() { return getVarying(0, 8); }
    std::uint32_t getUInt32() { return static_cast<std::uint32_t>(getVarying(0, 4)); }
    std::int16_t getInt16() { return getFixed<std::int16_t>(); }
    std::uint16_t getUInt16() { return getFixed<std::uint16_t>(); }
    std::int8_t getInt8() { return getFixed<std::int8_t>(); }
    std::uint8_t getUInt8() { return getFixed<std::uint8_t>(); }
    bool getBool() { return getFixed<std::uint8_t>() != 0; }
    double getDouble() { return getFixed<double>(); }
    float getFloat() { return getFixed<float>(); }
    // Fixed-width fields that follow one another, read with one check of the bytes left:
    // decoder.getFixedFields(kind, minute) for an std::int8_t and an std::int16_t.
    template <typename... T> void getFixedFields(T&... values) {
        if (std::int64_t((sizeof(T) + ...)) > end - next) {
            fail();
            ((values = T{}), ...);
            return;
        }
        ((std::memcpy(&values, next, sizeof(T)), next += sizeof(T)), ...);
    }
    // A length of 0 or below gives "" without failing; bytes that are not UTF-8
    // give "" and are passed over.
    std::string getString() { return std::string(getText()); }
    // The same string as a view of the decoder's bytes, valid as long as they are. Inlined, so
    // that the decoder of a file's records stays in registers.
    [[gnu::always_inline]] std::string_view getText() {
        const auto block = getBlock();
        const std::string_view text(reinterpret_cast<const char*>(block.data()), block.size());
        return isAscii(text) || isValidUtf8(text) ? text : std::string_view();
    }
    // A length of 0 or below gives an empty block without failing.
    platform::Data getData();
    // Every byte not read yet, leaving none.
    std::span<const std::uint8_t> getRemaining();

    std::int64_t byteCount() const { return end - start; }
    std::int64_t bufferIndex() const { return next - start; }
    bool failed() const { return failedRead; }
    // Back to the start, with the failure flag cleared.
    void reset();

private:
    static_assert(std::endian::native == std::endian::little,
                  "the .b1 form is read with little-endian loads");

    // The next `size` bytes, or null (and the decoder failed) when fewer remain.
    const std::uint8_t* take(std::int64_t size) {
        if (size > end - next) {
            fail();
            return nullptr;
        }
        const std::uint8_t* taken = next;
        next += size;
        return taken;
    }
    template <typename T> T getFixed() {
        T value;
        getFixedFields(value);
        return value;
    }
    // A count byte c in [minCount, maxCount], then |c| low bytes; a negative count
    // fills the higher bytes with 0xFF.
    std::uint64_t getVarying(int minCount, int maxCount) {
        // Where the widest value could follow, as it mostly can, one check covers the count byte and
        // the value, and the value is one whole load.
        if (end - next > 8) {
            const int count = static_cast<std::int8_t>(*next);
            if (count < minCount || count > maxCount) {
                fail();
                return 0;
            }
            const int size = count < 0 ? -count : count;
            std::uint64_t bits;
            std::memcpy(&bits, next + 1, 8);
            next += 1 + size;
            return extended(bits, count, size);
        }
        const std::uint8_t* countByte = take(1);
        if (!countByte) return 0;
        const int count = static_cast<std::int8_t>(*countByte);
        if (count < minCount || count > maxCount) {
            fail();
            return 0;
        }
        const int size = count < 0 ? -count : count;
        const std::uint8_t* value = take(size);
        if (!value) return 0;
        std::uint64_t bits = 0;
        std::memcpy(&bits, value, static_cast<std::size_t>(size));
        return extended(bits, count, size);
    }
    // The low `size` bytes of `bits`, the higher ones 0xFF for a negative count and 0 otherwise.
    static std::uint64_t extended(std::uint64_t bits, int count, int size) {
        if (size == 8) return bits;
        const std::uint64_t high = ~std::uint64_t(0) << (8 * size);
        return count < 0 ? bits | high : bits & ~high;
    }
    std::span<const std::uint8_t> getBlock() {
        // Most blocks are empty or shorter than 256 bytes, with a count byte of 0 or 1: branches on
        // it, rather than arithmetic, let the next read start before this one's bytes are loaded.
        if (end - next > 1) {
            const std::uint8_t* block = next + 2;
            if (next[0] == 0) {
                ++next;
                return {};
            }
            const std::int64_t size = next[1];
            if (next[0] == 1 && size <= end - block) {
                next = block + size;
                return {block, static_cast<std::size_t>(size)};
            }
        }
        const std::int64_t size = getInt();
        if (size <= 0) return {};
        const std::uint8_t* block = take(size);
        if (!block) return {};
        return {block, static_cast<std::size_t>(size)};
    }
    void fail() {
        next = end;
        failedRead = true;
    }

    platform::Data owned; // the bytes taken over, if any
    const std::uint8_t* start;
    const std::uint8_t* next; // the first byte not read yet
    const std::uint8_t* end;
    bool failedRead = false;
};
