/*
 * Checks the writer of the binary format: the exact bytes of each form, reading them back through
 * DataDecoder, and the growth of the buffer. Values are appended one after another with no type
 * marks, so a reader must ask for the same types in the same order. Variable-length numbers carry
 * a count byte, fixed ones do not, and both put the low byte first. Capacity is kept in whole
 * kilobytes apart from the number of bytes written, and growing must preserve what is already
 * there.
 */
#include "sync/encoding/DataEncoder.h"
#include "sync/encoding/DataDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using platform::Data;

namespace {
// Gives each call a fresh encoder, so the result holds only the bytes of that one write.
Data encoded(const std::function<void(DataEncoder&)>& write) {
    DataEncoder encoder;
    write(encoder);
    return encoder.data();
}
} // namespace

TEST(DataEncoder, SignedVariableLengthFormsUseTheFewestBytesAndReadBack) {
    struct Case {
        std::int64_t value;
        Data bytes;
    };
    // The sign is carried by the count byte, so the value bytes need no sign bit: 255 fits in one
    // byte as 01 FF. For negative numbers the reader fills the missing upper bytes with FF, so
    // -256 is just FF 00, while -257 needs two bytes, FF FE, after the count FE for -2.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01, 0x01}},
        {255, {0x01, 0xFF}},
        {256, {0x02, 0x00, 0x01}},
        {1000, {0x02, 0xE8, 0x03}},
        {65536, {0x03, 0x00, 0x00, 0x01}},
        {-1, {0xFF, 0xFF}},
        {-2, {0xFF, 0xFE}},
        {-256, {0xFF, 0x00}},
        {-257, {0xFE, 0xFF, 0xFE}},
        {-1000, {0xFE, 0x18, 0xFC}},
        {std::numeric_limits<std::int64_t>::max(), {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {std::numeric_limits<std::int64_t>::min(), {0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(encoded([&](DataEncoder& e) { e.putInt(c.value); }), c.bytes);
        EXPECT_EQ(encoded([&](DataEncoder& e) { e.putInt64(c.value); }), c.bytes);
        DataDecoder decoder(c.bytes);
        EXPECT_EQ(decoder.getInt(), c.value);
        EXPECT_EQ(decoder.bufferIndex(), std::int64_t(c.bytes.size()));
        // Going back to the start lets the second getter read the same bytes, which shows that
        // both names use one form.
        decoder.reset();
        EXPECT_EQ(decoder.getInt64(), c.value);
        EXPECT_FALSE(decoder.failed());
    }
}

TEST(DataEncoder, UnsignedVariableLengthFormsReadBack) {
    struct Case {
        std::uint64_t value;
        bool over32;
        Data bytes;
    };
    // The flag selects the 64-bit or the 32-bit pair of calls. Unsigned counts are not negative,
    // so the largest 64-bit value is 08 and eight FF bytes, where a signed -1 would be FF FF.
    const Case cases[] = {
        {0, true, {0x00}},
        {0, false, {0x00}},
        {255, false, {0x01, 0xFF}},
        {256, true, {0x02, 0x00, 0x01}},
        {0x07E80303, false, {0x04, 0x03, 0x03, 0xE8, 0x07}},
        {0xFFFFFFFF, false, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x8000000000000000, true, {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {0xFFFFFFFFFFFFFFFF, true, {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        DataDecoder decoder(c.bytes);
        if (c.over32) {
            EXPECT_EQ(encoded([&](DataEncoder& e) { e.putUInt64(c.value); }), c.bytes);
            EXPECT_EQ(decoder.getUInt64(), c.value);
        } else {
            EXPECT_EQ(encoded([&](DataEncoder& e) { e.putUInt32(std::uint32_t(c.value)); }), c.bytes);
            EXPECT_EQ(decoder.getUInt32(), c.value);
        }
        EXPECT_EQ(decoder.bufferIndex(), std::int64_t(c.bytes.size()));
        EXPECT_FALSE(decoder.failed());
    }
}

TEST(DataEncoder, FixedFormsStringsAndBlocks) {
    struct Case {
        const char* name;
        std::function<void(DataEncoder&)> write;
        Data bytes;
    };
    // A string or block is its length in the variable form followed by its bytes, so "abc" starts
    // with 01 03. Absent, empty and badly encoded strings all become the single byte 00, and a
    // reader cannot tell them apart. Only appendData writes bytes without a length, so their
    // number must be known in some other way.
    const Case cases[] = {
        {"int16", [](DataEncoder& e) { e.putInt16(-2); }, {0xFE, 0xFF}},
        {"uint16", [](DataEncoder& e) { e.putUInt16(0xABCD); }, {0xCD, 0xAB}},
        {"int8", [](DataEncoder& e) { e.putInt8(-1); }, {0xFF}},
        {"uint8", [](DataEncoder& e) { e.putUInt8(200); }, {0xC8}},
        {"bools", [](DataEncoder& e) { e.putBool(true), e.putBool(false); }, {0x01, 0x00}},
        {"double",
         [](DataEncoder& e) { e.putDouble(1.0); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
        {"float", [](DataEncoder& e) { e.putFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"string", [](DataEncoder& e) { e.putString("abc"); }, {0x01, 0x03, 0x61, 0x62, 0x63}},
        {"empty string", [](DataEncoder& e) { e.putString(""); }, {0x00}},
        {"no string", [](DataEncoder& e) { e.putString(std::nullopt); }, {0x00}},
        {"string not UTF-8", [](DataEncoder& e) { e.putString("a\xC3\x28"); }, {0x00}},
        {"block",
         [](DataEncoder& e) {
             e.putData(Data{0x07, 0x00});
         },
         {0x01, 0x02, 0x07, 0x00}},
        {"no block", [](DataEncoder& e) { e.putData(std::nullopt); }, {0x00}},
        {"raw bytes",
         [](DataEncoder& e) {
             e.appendData(Data{0x07, 0x00});
         },
         {0x07, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encoded(c.write), c.bytes);
    }
}

TEST(DataEncoder, EveryTypeRoundTripsInOrder) {
    // Three hundred characters need a length of two bytes, which the short strings do not reach.
    const std::string longText(300, 'x');
    const std::string multiByte = "\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80";
    const std::string withNul("a\0b", 3);
    const Data block{0x00, 0xFF, 0x10};

    DataEncoder e;
    e.putInt(-257);
    e.putInt64(std::numeric_limits<std::int64_t>::min());
    e.putUInt64(0x0102030405);
    e.putUInt32(std::numeric_limits<std::uint32_t>::max());
    e.putInt16(std::numeric_limits<std::int16_t>::min());
    e.putUInt16(std::numeric_limits<std::uint16_t>::max());
    e.putInt8(std::numeric_limits<std::int8_t>::min());
    e.putUInt8(255);
    e.putBool(true);
    // Negative zero compares equal to zero, so its sign needs a separate check after reading. The
    // next value, the smallest denormal, has only its lowest bit set and would be lost by a detour
    // through a narrower type.
    e.putDouble(-0.0);
    e.putDouble(std::numeric_limits<double>::denorm_min());
    e.putDouble(std::numeric_limits<double>::infinity());
    e.putFloat(-3.5f);
    e.putString(longText);
    e.putString(multiByte);
    e.putString(withNul);
    e.putData(block);
    e.putData(Data{});
    // This number follows an empty block and shows that the block left the reader in step.
    e.putInt(7);

    DataDecoder d(e.data());
    EXPECT_EQ(d.byteCount(), e.byteCount());
    // The reads must follow the order of the writes exactly, because a different type here would
    // misread the rest of the data.
    EXPECT_EQ(d.getInt(), -257);
    EXPECT_EQ(d.getInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(d.getUInt64(), 0x0102030405u);
    EXPECT_EQ(d.getUInt32(), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(d.getInt16(), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(d.getUInt16(), std::numeric_limits<std::uint16_t>::max());
    EXPECT_EQ(d.getInt8(), std::numeric_limits<std::int8_t>::min());
    EXPECT_EQ(d.getUInt8(), 255);
    EXPECT_TRUE(d.getBool());
    const double negativeZero = d.getDouble();
    EXPECT_EQ(negativeZero, 0.0);
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(d.getDouble(), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(d.getDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(d.getFloat(), -3.5f);
    EXPECT_EQ(d.getString(), longText);
    EXPECT_EQ(d.getString(), multiByte);
    EXPECT_EQ(d.getString(), withNul);
    EXPECT_EQ(d.getData(), block);
    EXPECT_EQ(d.getData(), Data{});
    EXPECT_EQ(d.getInt(), 7);
    EXPECT_EQ(d.bufferIndex(), d.byteCount());
    EXPECT_FALSE(d.failed());
}

TEST(DataEncoder, CapacityIsRoundedUpToWholeKilobytes) {
    const Data block(3000, 0x5A);
    struct Case {
        const char* name;
        std::function<DataEncoder()> make;
        std::uint64_t capacity;
        std::int64_t byteCount;
    };
    // Sizes are rounded up to a multiple of 1024 and are at least one such unit, even for zero or
    // negative requests: 1025 gives 2048, and 3000 bytes give 3 * 1024 = 3072. Reserved space does
    // not count as written, so byteCount stays 0 unless data was passed in.
    const Case cases[] = {
        {"default", [] { return DataEncoder(); }, 1024, 0},
        {"capacity 0", [] { return DataEncoder::withCapacity(0); }, 1024, 0},
        {"capacity -5", [] { return DataEncoder::withCapacity(-5); }, 1024, 0},
        {"capacity 1", [] { return DataEncoder::withCapacity(1); }, 1024, 0},
        {"capacity 1024", [] { return DataEncoder::withCapacity(1024); }, 1024, 0},
        {"capacity 1025", [] { return DataEncoder::withCapacity(1025); }, 2048, 0},
        {"data of 3000 bytes", [&] { return DataEncoder::withData(block); }, 3072, 3000},
        {"no data", [] { return DataEncoder::withData(std::nullopt); }, 1024, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataEncoder encoder = c.make();
        EXPECT_EQ(encoder.allocatedSize(), c.capacity);
        EXPECT_EQ(encoder.byteCount(), c.byteCount);
    }

    // Writing goes on after the 3000 given bytes and does not overwrite them; the number 1 adds
    // the bytes 01 01.
    DataEncoder continued = DataEncoder::withData(block);
    continued.putInt(1);
    Data expected = block;
    expected.insert(expected.end(), {0x01, 0x01});
    EXPECT_EQ(continued.data(), expected);
}

TEST(DataEncoder, GrowsByADoublingIncrementCappedAtHalfAMegabyteAndKeepsItsBytes) {
    DataEncoder encoder;
    std::vector<std::uint64_t> sizes;
    std::string expectedTrace;
    Data written;
    // Each expansion prints one line with the new size, so the captured output also shows how
    // often the buffer grew.
    testing::internal::CaptureStdout();
    while (sizes.size() < 12) {
        // Fill to the brim without growing, then one byte more.
        const Data fill(encoder.allocatedSize() - encoder.byteCount(), std::uint8_t(sizes.size()));
        encoder.appendData(fill);
        written.insert(written.end(), fill.begin(), fill.end());
        // A write that exactly fills the buffer must not grow it; the single byte after it does.
        EXPECT_EQ(encoder.allocatedSize(), sizes.empty() ? 1024 : sizes.back());
        encoder.putUInt8(0xEE);
        written.push_back(0xEE);
        sizes.push_back(encoder.allocatedSize());
        expectedTrace += "expandBuffer to " + std::to_string(sizes.back()) + "\n";
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expectedTrace);
    // The increments are 1024, 2048, 4096 and so on up to 524288. From then on each step adds the
    // same 524288: 1048576 is followed by 1572864, not by twice its size.
    EXPECT_EQ(sizes, (std::vector<std::uint64_t>{2048, 4096, 8192, 16384, 32768, 65536, 131072, 262144,
                                                 524288, 1048576, 1572864, 2097152}));
    EXPECT_TRUE(encoder.equals(written));
}

TEST(DataEncoder, GrowsByTheNeededBytesWhenMoreThanTheIncrement) {
    DataEncoder encoder;
    encoder.appendData(Data(10, 0));
    testing::internal::CaptureStdout();
    // The block needs a count byte, two length bytes and 3000 bytes of content. With the 10
    // already written that makes 3013, which the usual increment to 2048 could not hold, so the
    // buffer goes to 3072 in one step.
    encoder.putData(Data(3000, 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "expandBuffer to 3072\n");
    EXPECT_EQ(encoder.allocatedSize(), 3072u);
    EXPECT_EQ(encoder.byteCount(), 10 + 3 + 3000);

    testing::internal::CaptureStdout();
    // The argument is an amount to add, not a target size: 3072 + 5000 = 8072, rounded up to 8192.
    encoder.expandBuffer(5000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "expandBuffer to 8192\n");
    EXPECT_EQ(encoder.allocatedSize(), 8192u);
}

TEST(DataEncoder, EqualsComparesWrittenBytesOverTheWholeOrARange) {
    DataEncoder encoder;
    encoder.appendData(Data{1, 2, 3, 4});
    const auto max = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        Data block;
        std::uint64_t location, length;
        bool whole, range;
    };
    // The whole comparison needs equal sizes and bytes. The ranged one compares the same offsets
    // on both sides and needs the range to lie inside both, so {9, 2, 3, 9} matches at 1+2. An
    // empty range at the very end is allowed, but offset 4 is outside an empty block. In the last
    // two rows location plus length wraps round to 1, so a plain sum would wrongly seem to fit.
    const Case cases[] = {
        {{1, 2, 3, 4}, 0, 4, true, true},
        {{1, 2, 3}, 0, 3, false, true},
        {{1, 2, 3, 4, 5}, 0, 4, false, true},
        {{1, 2, 3, 5}, 0, 4, false, false},
        {{9, 2, 3, 9}, 1, 2, false, true},
        {{1, 2, 3, 4}, 2, 3, true, false},
        {{1, 2}, 0, 3, false, false},
        {{1, 2, 3, 4}, 4, 0, true, true},
        {{}, 4, 0, false, false},
        {{1, 2, 3, 4}, max, 2, true, false},
        {{1, 2, 3, 4}, 2, max, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.block.size() << " bytes, " << c.location << "+" << c.length);
        EXPECT_EQ(encoder.equals(c.block), c.whole);
        EXPECT_EQ(encoder.equals(c.block, c.location, c.length), c.range);
    }
}
