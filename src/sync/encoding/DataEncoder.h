#pragma once

#include "platform/core/Data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

// A growable byte buffer that appends values in the compact little-endian
// form of the .b1 files, one operation per value type. Its capacity is always
// a multiple of 1024 and grows by an increment that doubles up to 512 KiB.
class DataEncoder final {
public:
    using Bytes = std::span<const std::uint8_t>;

    DataEncoder();
    // Room for `capacity` bytes rounded up to a multiple of 1024 (1024 below 1).
    static DataEncoder withCapacity(std::int64_t capacity);
    // A copy of the bytes, with appending continuing after them; none is as DataEncoder().
    static DataEncoder withData(std::optional<Bytes> data);

    // Variable length: a signed count byte, then that many low bytes.
    void putInt(std::int64_t value);
    void putInt64(std::int64_t value) { putInt(value); }
    void putUInt64(std::uint64_t value);
    void putUInt32(std::uint32_t value);
    // Fixed sizes.
    void putInt16(std::int16_t value);
    void putUInt16(std::uint16_t value);
    void putInt8(std::int8_t value);
    void putUInt8(std::uint8_t value);
    void putBool(bool value);
    void putDouble(double value);
    void putFloat(float value);
    // Length, then the bytes. None, or a string that is not UTF-8, writes the length 0 alone.
    void putString(std::optional<std::string_view> string);
    void putData(std::optional<Bytes> data);
    // The bytes alone, with no length.
    void appendData(Bytes data);

    // Grows the buffer for at least `needed` more bytes past the written ones.
    void expandBuffer(std::uint64_t needed);

    platform::Data data() const;
    std::int64_t byteCount() const { return static_cast<std::int64_t>(index); }
    std::uint64_t allocatedSize() const { return capacity; }
    bool equals(Bytes data) const;
    // True when the range lies within both the written bytes and the block and they agree there.
    bool equals(Bytes data, std::uint64_t location, std::uint64_t length) const;

private:
    explicit DataEncoder(std::uint64_t capacity);
    void putVarying(std::uint64_t bits, bool negative);
    void putFixed(std::uint64_t bits, std::size_t size);
    void append(const std::uint8_t* bytes, std::size_t size);

    std::unique_ptr<std::uint8_t[]> buffer;
    std::uint64_t capacity;
    std::uint64_t index = 0;
    std::uint64_t increment = 1024;
};
