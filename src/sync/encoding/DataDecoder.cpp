#include "sync/encoding/DataDecoder.h"

#include "sync/encoding/Utf8.h"

#include <bit>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little, "the .b1 form is read with little-endian loads");

// The first `size` bytes (at most 8) as a little-endian number, loaded whole.
std::uint64_t loadLittleEndian(const std::uint8_t* bytes, std::int64_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes, static_cast<std::size_t>(size));
    return bits;
}

} // namespace

DataDecoder::DataDecoder(std::span<const std::uint8_t> data)
    : bytes(data), length(static_cast<std::int64_t>(data.size())) {}

DataDecoder::DataDecoder(platform::Data&& data)
    : owned(std::move(data)), bytes(owned), length(static_cast<std::int64_t>(owned.size())) {}

void DataDecoder::reset() {
    index = 0;
    failedRead = false;
}

void DataDecoder::fail() {
    index = length;
    failedRead = true;
}

// The next `size` bytes, or null (and the decoder failed) when fewer remain.
const std::uint8_t* DataDecoder::take(std::int64_t size) {
    if (size > length - index) {
        fail();
        return nullptr;
    }
    const std::uint8_t* start = bytes.data() + index;
    index += size;
    return start;
}

// A count byte c in [minCount, maxCount], then |c| low bytes; a negative count
// fills the higher bytes with 0xFF.
std::uint64_t DataDecoder::getVarying(int minCount, int maxCount) {
    const std::uint8_t* countByte = take(1);
    if (!countByte) return 0;
    const int count = static_cast<std::int8_t>(*countByte);
    if (count < minCount || count > maxCount) {
        fail();
        return 0;
    }
    const std::int64_t size = count < 0 ? -count : count;
    const std::uint8_t* start = take(size);
    if (!start) return 0;
    std::uint64_t bits = loadLittleEndian(start, size);
    if (count < 0 && size < 8) bits |= ~std::uint64_t(0) << (8 * size);
    return bits;
}

template <typename T> T DataDecoder::getFixed() {
    const std::uint8_t* start = take(sizeof(T));
    T value{};
    if (start) std::memcpy(&value, start, sizeof(T));
    return value;
}

std::span<const std::uint8_t> DataDecoder::getBlock() {
    const std::int64_t size = getInt();
    if (size <= 0) return {};
    const std::uint8_t* start = take(size);
    if (!start) return {};
    return {start, static_cast<std::size_t>(size)};
}

std::int64_t DataDecoder::getInt() {
    return static_cast<std::int64_t>(getVarying(-8, 8));
}

std::uint64_t DataDecoder::getUInt64() {
    return getVarying(0, 8);
}

std::uint32_t DataDecoder::getUInt32() {
    return static_cast<std::uint32_t>(getVarying(0, 4));
}

std::int16_t DataDecoder::getInt16() {
    return getFixed<std::int16_t>();
}

std::uint16_t DataDecoder::getUInt16() {
    return getFixed<std::uint16_t>();
}

std::int8_t DataDecoder::getInt8() {
    return getFixed<std::int8_t>();
}

std::uint8_t DataDecoder::getUInt8() {
    return getFixed<std::uint8_t>();
}

bool DataDecoder::getBool() {
    return getFixed<std::uint8_t>() != 0;
}

double DataDecoder::getDouble() {
    return getFixed<double>();
}

float DataDecoder::getFloat() {
    return getFixed<float>();
}

std::string DataDecoder::getString() {
    const auto block = getBlock();
    const std::string_view text(reinterpret_cast<const char*>(block.data()), block.size());
    return isValidUtf8(text) ? std::string(text) : std::string();
}

platform::Data DataDecoder::getData() {
    const auto block = getBlock();
    return platform::Data(block.begin(), block.end());
}
