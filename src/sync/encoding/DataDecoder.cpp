/*
 * Sets up a decoder that owns its bytes, rewinds it, and hands out a block as a copy or the rest
 * in place.
 */
#include "sync/encoding/DataDecoder.h"

// The member owned is declared before start, so it already holds the bytes when start is taken
// from it.
DataDecoder::DataDecoder(platform::Data&& data)
    : owned(std::move(data)), start(owned.data()), next(start), end(start + owned.size()) {}

void DataDecoder::reset() {
    next = start;
    failedRead = false;
}

platform::Data DataDecoder::getData() {
    const auto block = getBlock();
    return platform::Data(block.begin(), block.end());
}

std::span<const std::uint8_t> DataDecoder::getRemaining() {
    // Kept first, because take() moves next to the end.
    const std::int64_t size = end - next;
    return {take(size), static_cast<std::size_t>(size)};
}
