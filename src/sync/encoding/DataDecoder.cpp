#include "sync/encoding/DataDecoder.h"

DataDecoder::DataDecoder(platform::Data&& data)
    : owned(std::move(data)), bytes(owned), length(static_cast<std::int64_t>(owned.size())) {}

void DataDecoder::reset() {
    index = 0;
    failedRead = false;
}

platform::Data DataDecoder::getData() {
    const auto block = getBlock();
    return platform::Data(block.begin(), block.end());
}

std::span<const std::uint8_t> DataDecoder::getRemaining() {
    const std::int64_t size = length - index;
    return {take(size), static_cast<std::size_t>(size)};
}
