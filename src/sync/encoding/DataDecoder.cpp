#include "sync/encoding/DataDecoder.h"

#include "sync/encoding/Utf8.h"

#include <bit>
#include <cstring>

namespace {
std::uint64_t loadLittleEndian(const std::uint8_t* bytes, std::int64_t size) {
    std::uint64_t bits = 0;
    for (std::int64_t i = 0; i < size; ++i)
        bits |= std::uint64_t(bytes[i]) << (8 * i);
    return bits;
}
} // namespace

DataDecoder::DataDecoder(std::span<const std::uint8_t> data)
    : buffer(std::make_unique_for_overwrite<std::uint8_t[]>(data.size())),
      length(static_cast<std::int64_t>(data.size())) {
    if (!data.empty()) std::memcpy(buffer.get(), data.data(), data.size());
}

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
    const std::uint8_t* bytes = buffer.get() + index;
    index += size;
    return bytes;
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
    const std::uint8_t* bytes = take(size);
    if (!bytes) return 0;
    std::uint64_t bits = loadLittleEndian(bytes, size);
    if (count < 0 && size < 8) bits |= ~std::uint64_t(0) << (8 * size);
    return bits;
}

std::uint64_t DataDecoder::getFixed(std::int64_t size) {
    const std::uint8_t* bytes = take(size);
    return bytes ? loadLittleEndian(bytes, size) : 0;
}

std::span<const std::uint8_t> DataDecoder::getBlock() {
    const std::int64_t size = getInt();
    if (size <= 0) return {};
    const std::uint8_t* bytes = take(size);
    if (!bytes) return {};
    return {bytes, static_cast<std::size_t>(size)};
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
    return static_cast<std::int16_t>(getFixed(2));
}

std::uint16_t DataDecoder::getUInt16() {
    return static_cast<std::uint16_t>(getFixed(2));
}

std::int8_t DataDecoder::getInt8() {
    return static_cast<std::int8_t>(getFixed(1));
}

std::uint8_t DataDecoder::getUInt8() {
    return static_cast<std::uint8_t>(getFixed(1));
}

bool DataDecoder::getBool() {
    return getFixed(1) != 0;
}

double DataDecoder::getDouble() {
    return std::bit_cast<double>(getFixed(8));
}

float DataDecoder::getFloat() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(getFixed(4)));
}

std::string DataDecoder::getString() {
    const auto bytes = getBlock();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return isValidUtf8(text) ? std::string(text) : std::string();
}

platform::Data DataDecoder::getData() {
    const auto bytes = getBlock();
    return platform::Data(bytes.begin(), bytes.end());
}
