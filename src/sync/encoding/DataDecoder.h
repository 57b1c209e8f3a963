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
        : bytes(data), length(static_cast<std::int64_t>(data.size())) {}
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

    std::int64_t byteCount() const { return length; }
    std::int64_t bufferIndex() const { return index; }
    bool failed() const { return failedRead; }
    // Back to the start, with the failure flag cleared.
    void reset();

private:
    static_assert(std::endian::native == std::endian::little,
                  "the .b1 form is read with little-endian loads");

    // The next `size` bytes, or null (and the decoder failed) when fewer remain.
    const std::uint8_t* take(std::int64_t size) {
        if (size > length - index) {
            fail();
            return nullptr;
        }
        const std::uint8_t* start = bytes.data() + index;
        index += size;
        return start;
    }
    template <typename T> T getFixed() {
        T value{};
        if (const std::uint8_t* start = take(sizeof(T))) std::memcpy(&value, start, sizeof(T));
        return value;
    }
    // A count byte c in [minCount, maxCount], then |c| low bytes; a negative count
    // fills the higher bytes with 0xFF.
    std::uint64_t getVarying(int minCount, int maxCount) {
        const std::uint8_t* countByte = take(1);
        if (!countByte) return 0;
        const int count = static_cast<std::int8_t>(*countByte);
        if (count < minCount || count > maxCount) {
            fail();
            return 0;
        }
        const int size = count < 0 ? -count : count;
        const std::uint8_t* start = take(size);
        if (!start) return 0;
        std::uint64_t bits = loadLow(start, size);
        if (count < 0 && size < 8) bits |= ~std::uint64_t(0) << (8 * size);
        return bits;
    }
    // The `size` bytes (0 to 8) at `start` as a little-endian number: one whole load where the
    // data goes on for eight bytes, as it mostly does.
    std::uint64_t loadLow(const std::uint8_t* start, int size) const {
        std::uint64_t bits = 0;
        if (bytes.data() + length - start >= 8) {
            std::memcpy(&bits, start, 8);
            return size == 8 ? bits : bits & ((std::uint64_t(1) << (8 * size)) - 1);
        }
        std::memcpy(&bits, start, static_cast<std::size_t>(size));
        return bits;
    }
    std::span<const std::uint8_t> getBlock() {
        const std::int64_t size = getInt();
        if (size <= 0) return {};
        const std::uint8_t* start = take(size);
        if (!start) return {};
        return {start, static_cast<std::size_t>(size)};
    }
    void fail() {
        index = length;
        failedRead = true;
    }

    platform::Data owned; // the bytes taken over, if any
    std::span<const std::uint8_t> bytes;
    std::int64_t length;
    std::int64_t index = 0;
    bool failedRead = false;
};
