/*
 * Appends values to one heap buffer. The integer and length writers build a count byte with the
 * significant bytes, the fixed-size writers a plain little-endian form, both in a small local
 * array. Everything then passes through append(), which grows the buffer when needed and alone
 * advances index. Bytes from index on are uninitialized and must not be read.
 */
#include "sync/encoding/DataEncoder.h"

#include "platform/core/Trace.h"
#include "sync/encoding/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fmt/printf.h>

namespace {
constexpr std::uint64_t pageSize = 1024;
constexpr std::uint64_t largestIncrement = 524288;

// 1 and 1024 give 1024, 1025 gives 2048, and 0 stays 0.
std::uint64_t roundUpToPage(std::uint64_t size) {
    return (size + pageSize - 1) / pageSize * pageSize;
}

// The fewest low bytes that hold the value: up to the highest byte that is not
// 0x00 (positive) or not 0xFF (negative, at least one byte).
std::size_t significantBytes(std::uint64_t bits, bool negative) {
    // Zero needs no value bytes at all, 255 needs one, and 300 with its 9 bits needs two.
    if (!negative) return static_cast<std::size_t>((std::bit_width(bits) + 7) / 8);
    // For -1 the inverted bits are 0, and without the minimum the count would be 0, which reads
    // back as zero. -256 needs just the byte 0x00, since the reader fills the higher bytes with
    // 0xFF.
    return std::max<std::size_t>(1, (std::bit_width(~bits) + 7) / 8);
}

void storeLittleEndian(std::uint64_t bits, std::uint8_t* out, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}
} // namespace

DataEncoder::DataEncoder() : DataEncoder(pageSize) {}

DataEncoder::DataEncoder(std::uint64_t capacity)
    : buffer(std::make_unique_for_overwrite<std::uint8_t[]>(capacity)), capacity(capacity) {}

DataEncoder DataEncoder::withCapacity(std::int64_t capacity) {
    return DataEncoder(capacity < 1 ? pageSize : roundUpToPage(static_cast<std::uint64_t>(capacity)));
}

DataEncoder DataEncoder::withData(std::optional<Bytes> data) {
    if (!data) return DataEncoder();
    // The capacity is chosen for the whole block, so the append that follows does not have to grow
    // the buffer.
    DataEncoder encoder = withCapacity(static_cast<std::int64_t>(data->size()));
    encoder.appendData(*data);
    return encoder;
}

void DataEncoder::putInt(std::int64_t value) {
    // 300 is written as 02 2C 01, and -2 as FF FE, where FF is the count -1.
    putVarying(static_cast<std::uint64_t>(value), value < 0);
}

void DataEncoder::putUInt64(std::uint64_t value) {
    // Passing false keeps values with the top bit set positive: they get a count of 8, not a
    // negative one.
    putVarying(value, false);
}

void DataEncoder::putUInt32(std::uint32_t value) {
    putVarying(value, false);
}

void DataEncoder::putInt16(std::int16_t value) {
    putFixed(static_cast<std::uint16_t>(value), 2);
}

void DataEncoder::putUInt16(std::uint16_t value) {
    putFixed(value, 2);
}

void DataEncoder::putInt8(std::int8_t value) {
    putFixed(static_cast<std::uint8_t>(value), 1);
}

void DataEncoder::putUInt8(std::uint8_t value) {
    putFixed(value, 1);
}

void DataEncoder::putBool(bool value) {
    putFixed(value ? 1 : 0, 1);
}

void DataEncoder::putDouble(double value) {
    putFixed(std::bit_cast<std::uint64_t>(value), 8);
}

void DataEncoder::putFloat(float value) {
    putFixed(std::bit_cast<std::uint32_t>(value), 4);
}

void DataEncoder::putString(std::optional<std::string_view> string) {
    if (!string || !isValidUtf8(*string)) {
        putInt(0);
        return;
    }
    putData(Bytes(reinterpret_cast<const std::uint8_t*>(string->data()), string->size()));
}

void DataEncoder::putData(std::optional<Bytes> data) {
    // Missing and empty data both come out as the single byte 0, so a reader can't tell them
    // apart.
    const Bytes bytes = data.value_or(Bytes());
    putInt(static_cast<std::int64_t>(bytes.size()));
    appendData(bytes);
}

void DataEncoder::appendData(Bytes data) {
    append(data.data(), data.size());
}

void DataEncoder::putVarying(std::uint64_t bits, bool negative) {
    const std::size_t count = significantBytes(bits, negative);
    // One count byte and at most eight value bytes.
    std::uint8_t form[9];
    form[0] = static_cast<std::uint8_t>(negative ? -static_cast<int>(count) : static_cast<int>(count));
    storeLittleEndian(bits, form + 1, count);
    append(form, count + 1);
}

void DataEncoder::putFixed(std::uint64_t bits, std::size_t size) {
    std::uint8_t form[8];
    storeLittleEndian(bits, form, size);
    append(form, size);
}

void DataEncoder::append(const std::uint8_t* bytes, std::size_t size) {
    if (index + size > capacity) expandBuffer(size);
    // An empty block may have a null pointer, which memcpy must not be given even for zero bytes.
    if (size > 0) std::memcpy(buffer.get() + index, bytes, size);
    index += size;
}

void DataEncoder::expandBuffer(std::uint64_t needed) {
    // Grows by the larger of the step and the request, so one call is enough for a block of any
    // size. With 1000 bytes written, 100 needed and a step of 1024, the sum 2024 rounds up to
    // 2048.
    const std::uint64_t newSize = roundUpToPage(index + std::max(increment, needed));
    platform::trace(fmt::sprintf("expandBuffer to %ld\n", static_cast<long>(newSize)));
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(newSize);
    // Only the written bytes are carried over, and this must happen before the assignment below
    // frees the old buffer.
    if (index > 0) std::memcpy(grown.get(), buffer.get(), index);
    buffer = std::move(grown);
    capacity = newSize;
    // The step doubles after each growth until it reaches 524288 and then stays there, so large
    // buffers grow linearly.
    if (increment * 2 <= largestIncrement) increment *= 2;
}

platform::Data DataEncoder::data() const {
    return platform::Data(buffer.get(), buffer.get() + index);
}

bool DataEncoder::equals(Bytes data) const {
    return data.size() == index && equals(data, 0, index);
}

bool DataEncoder::equals(Bytes data, std::uint64_t location, std::uint64_t length) const {
    // Written so that location + length cannot wrap around.
    if (length > index || location > index - length) return false;
    if (length > data.size() || location > data.size() - length) return false;
    // The location applies to both sides: bytes 4 to 7 here are compared with bytes 4 to 7 of the
    // block, not with its first four. An empty range that passed the checks above is equal.
    return length == 0 || std::memcmp(buffer.get() + location, data.data() + location, length) == 0;
}
