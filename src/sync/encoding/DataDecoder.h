#pragma once

#include "platform/core/Data.h"

#include <cstdint>
#include <span>
#include <string>

// Reads values of the .b1 form in order, in place. A read that would pass the
// end of the data, or meets a count byte outside the format, returns 0, false
// or empty, moves to the end and sets the failure flag, so that every later
// read fails too until reset().
class DataDecoder final {
public:
    // Reads the bytes where they are: they must outlive the decoder.
    explicit DataDecoder(std::span<const std::uint8_t> data);
    // Takes the bytes over, without copying them.
    explicit DataDecoder(platform::Data&& data);
    DataDecoder(DataDecoder&&) = default;
    DataDecoder(const DataDecoder&) = delete;
    DataDecoder& operator=(const DataDecoder&) = delete;

    std::int64_t getInt();
    std::int64_t getInt64() { return getInt(); }
    std::uint64_t getUInt64();
    std::uint32_t getUInt32();
    std::int16_t getInt16();
    std::uint16_t getUInt16();
    std::int8_t getInt8();
    std::uint8_t getUInt8();
    bool getBool();
    double getDouble();
    float getFloat();
    // A length of 0 or below gives "" without failing; bytes that are not UTF-8
    // give "" and are passed over.
    std::string getString();
    // A length of 0 or below gives an empty block without failing.
    platform::Data getData();

    std::int64_t byteCount() const { return length; }
    std::int64_t bufferIndex() const { return index; }
    bool failed() const { return failedRead; }
    // Back to the start, with the failure flag cleared.
    void reset();

private:
    const std::uint8_t* take(std::int64_t size);
    std::uint64_t getVarying(int minCount, int maxCount);
    template <typename T> T getFixed();
    std::span<const std::uint8_t> getBlock();
    void fail();

    platform::Data owned; // the bytes taken over, if any
    std::span<const std::uint8_t> bytes;
    std::int64_t length;
    std::int64_t index = 0;
    bool failedRead = false;
};
