/*
 * Checks the reader of the binary format, partly with hand-written bytes and partly with bytes
 * made by DataEncoder. Reads consume the data in order, moving one index forward. A read that
 * lacks bytes or meets a bad count gives zero or empty, moves the index to the end and leaves the
 * decoder failed until reset. Text that is not well-formed UTF-8 is milder: it reads as empty, but
 * its bytes are consumed and later reads go on.
 */
#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/DataEncoder.h"
#include "sync/encoding/Utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using platform::Data;

namespace {
// Whether a read gave its type's zero: 0, false, "" or an empty block.
using ZeroRead = std::function<bool(DataDecoder&)>;

// A stored zero looks the same as a failed read, so users of this table must also check failed()
// to tell the two apart.
const ZeroRead everyRead[] = {
    [](DataDecoder& d) { return d.getInt() == 0; },     [](DataDecoder& d) { return d.getInt64() == 0; },
    [](DataDecoder& d) { return d.getUInt64() == 0; },  [](DataDecoder& d) { return d.getUInt32() == 0; },
    [](DataDecoder& d) { return d.getInt16() == 0; },   [](DataDecoder& d) { return d.getUInt16() == 0; },
    [](DataDecoder& d) { return d.getInt8() == 0; },    [](DataDecoder& d) { return d.getUInt8() == 0; },
    [](DataDecoder& d) { return !d.getBool(); },        [](DataDecoder& d) { return d.getDouble() == 0; },
    [](DataDecoder& d) { return d.getFloat() == 0; },   [](DataDecoder& d) { return d.getString().empty(); },
    [](DataDecoder& d) { return d.getData().empty(); },
};

// Runs the whole table on one decoder, so it also shows that no read in it clears the failure or
// moves the index off the end. The decoder is still failed afterwards.
void expectFailedAtEnd(DataDecoder& decoder) {
    EXPECT_TRUE(decoder.failed());
    EXPECT_EQ(decoder.bufferIndex(), decoder.byteCount());
    for (const auto& read : everyRead) {
        EXPECT_TRUE(read(decoder));
        EXPECT_TRUE(decoder.failed());
        EXPECT_EQ(decoder.bufferIndex(), decoder.byteCount());
    }
}
} // namespace

TEST(DataDecoder, FixedFormsExtendBySignOrZero) {
    // The same two bytes FE FF are read twice, low byte first: signed they give -2, unsigned
    // 65534. The bool is stored as 2, so a value other than 1 also counts as true. The widths add
    // up to 2 + 2 + 1 + 1 + 1 = 7 bytes.
    DataDecoder d(Data{0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x02});
    EXPECT_EQ(d.getInt16(), -2);
    EXPECT_EQ(d.getUInt16(), 0xFFFE);
    EXPECT_EQ(d.getInt8(), -1);
    EXPECT_EQ(d.getUInt8(), 255);
    EXPECT_TRUE(d.getBool());
    EXPECT_FALSE(d.failed());
    EXPECT_EQ(d.bufferIndex(), 7);
}

TEST(DataDecoder, AReadPastTheEndGivesZeroAndEveryLaterReadFails) {
    struct Case {
        const char* name;
        Data bytes;
        ZeroRead read;
    };
    // A variable-length number starts with a signed count byte: 0x02 announces two bytes, and
    // 0xFE, which is -2, announces two bytes of a negative number. Most rows stop one byte short
    // of what is needed. The double and the float hold the start of 1.0 without its last byte, so
    // a partial value must not be returned.
    const Case cases[] = {
        {"count asks for more than remain", {0x02, 0xE8}, [](DataDecoder& d) { return d.getInt() == 0; }},
        {"negative count short", {0xFE, 0xFF}, [](DataDecoder& d) { return d.getInt64() == 0; }},
        {"uint64 short", {0x08, 1, 2, 3, 4, 5, 6, 7}, [](DataDecoder& d) { return d.getUInt64() == 0; }},
        {"uint32 short", {0x04, 1, 2, 3}, [](DataDecoder& d) { return d.getUInt32() == 0; }},
        {"no count byte", {}, [](DataDecoder& d) { return d.getInt() == 0; }},
        {"int16 short", {0x01}, [](DataDecoder& d) { return d.getInt16() == 0; }},
        {"uint16 short", {0x01}, [](DataDecoder& d) { return d.getUInt16() == 0; }},
        {"int8 at end", {}, [](DataDecoder& d) { return d.getInt8() == 0; }},
        {"uint8 at end", {}, [](DataDecoder& d) { return d.getUInt8() == 0; }},
        {"bool at end", {}, [](DataDecoder& d) { return !d.getBool(); }},
        {"double short", {0, 0, 0, 0, 0, 0, 0xF0}, [](DataDecoder& d) { return d.getDouble() == 0; }},
        {"float short", {0, 0, 0x80}, [](DataDecoder& d) { return d.getFloat() == 0; }},
        {"string short", {0x01, 0x04, 'a', 'b', 'c'}, [](DataDecoder& d) { return d.getString().empty(); }},
        {"string length short", {0x02, 0x04}, [](DataDecoder& d) { return d.getString().empty(); }},
        {"block short", {0x01, 0x03, 1, 2}, [](DataDecoder& d) { return d.getData().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataDecoder decoder(c.bytes);
        EXPECT_TRUE(c.read(decoder));
        expectFailedAtEnd(decoder);
    }
}

TEST(DataDecoder, ACountByteOutsideItsRangeFails) {
    struct Case {
        const char* name;
        std::uint8_t count;
        ZeroRead read;
    };
    // The count byte is signed, so 0xF7 is -9 and 0xFF is -1. Signed reads accept -8 to 8, 64-bit
    // unsigned reads 0 to 8 and 32-bit unsigned reads 0 to 4. A string length is read in the
    // signed form and shares its limits.
    const Case cases[] = {
        {"int 9", 0x09, [](DataDecoder& d) { return d.getInt() == 0; }},
        {"int -9", 0xF7, [](DataDecoder& d) { return d.getInt() == 0; }},
        {"int64 127", 0x7F, [](DataDecoder& d) { return d.getInt64() == 0; }},
        {"int64 -128", 0x80, [](DataDecoder& d) { return d.getInt64() == 0; }},
        {"uint64 -1", 0xFF, [](DataDecoder& d) { return d.getUInt64() == 0; }},
        {"uint64 9", 0x09, [](DataDecoder& d) { return d.getUInt64() == 0; }},
        {"uint32 5", 0x05, [](DataDecoder& d) { return d.getUInt32() == 0; }},
        {"uint32 -1", 0xFF, [](DataDecoder& d) { return d.getUInt32() == 0; }},
        {"string length 9", 0x09, [](DataDecoder& d) { return d.getString().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Plenty of bytes follow, so that only the count byte is at fault.
        Data bytes(300, 0x11);
        bytes[0] = c.count;
        DataDecoder decoder(bytes);
        EXPECT_TRUE(c.read(decoder));
        expectFailedAtEnd(decoder);
    }
}

TEST(DataDecoder, ALengthOfZeroOrBelowGivesEmptyAndConsumesOnlyTheLength) {
    // A length is stored as a signed number, so a negative one can be expressed. It counts as
    // empty, not as a failure. The numbers 7 and 8 placed after the lengths would read wrongly if
    // even one byte too many or too few were consumed.
    for (const std::int64_t length :
         {std::int64_t(0), std::int64_t(-2), std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(length);
        DataEncoder e;
        e.putInt(length);
        e.putInt(7);
        e.putInt(length);
        e.putInt(8);
        DataDecoder d(e.data());
        EXPECT_EQ(d.getString(), "");
        EXPECT_EQ(d.getInt(), 7);
        EXPECT_EQ(d.getData(), Data{});
        EXPECT_EQ(d.getInt(), 8);
        EXPECT_FALSE(d.failed());
    }
}

TEST(DataDecoder, AHugeLengthFailsWithoutReadingOrAllocating) {
    // Only three bytes follow, so a length of 4 is already one too many. The largest length would
    // overflow if it were added to the index, so it has to be compared with the bytes that remain.
    for (const std::int64_t length :
         {std::int64_t(4), std::int64_t(1) << 40, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(length);
        DataEncoder e;
        e.putInt(length);
        e.appendData(Data{'a', 'b', 'c'});
        DataDecoder strings(e.data());
        EXPECT_EQ(strings.getString(), "");
        expectFailedAtEnd(strings);
        DataDecoder blocks(e.data());
        EXPECT_EQ(blocks.getData(), Data{});
        expectFailedAtEnd(blocks);
    }
}

TEST(DataDecoder, StringsMustBeWellFormedUtf8AndBadOnesArePassedOver) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // The valid rows lie at the edges of each UTF-8 length, such as U+07FF for two bytes and
    // U+0800 for three, and on both sides of the surrogate gap, U+D7FF and U+E000. The first row
    // passes its size of 3 explicitly, because a string built from the bare literal would stop at
    // the NUL.
    const Case cases[] = {
        {"ascii with NUL", std::string("a\0z", 3), true},
        {"U+007F", "\x7F", true},
        {"U+0080", "\xC2\x80", true},
        {"U+07FF", "\xDF\xBF", true},
        {"U+0800", "\xE0\xA0\x80", true},
        {"U+D7FF", "\xED\x9F\xBF", true},
        {"U+E000", "\xEE\x80\x80", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"U+10000", "\xF0\x90\x80\x80", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"continuation missing", "a\xC3(", false},
        {"stray continuation", "\xA0\xA1", false},
        {"overlong two bytes", "\xC0\xAF", false},
        {"overlong two bytes C1", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"overlong four bytes", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
        {"FF byte", "ab\xFF", false},
        {"cut after lead", "ok\xE2\x82", false},
        {"cut four bytes", "\xF0\x9F\x98", false},
        {"lone lead at end", "\xC2", false},
        {"bad third byte", "\xE2\x82(", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataEncoder e;
        // The length and bytes are written by hand here, since putString would refuse the bad rows
        // and they would never reach the decoder.
        e.putInt(std::int64_t(c.bytes.size()));
        e.appendData(
            DataEncoder::Bytes(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()));
        e.putInt(42);
        DataDecoder d(e.data());
        EXPECT_EQ(d.getString(), c.valid ? c.bytes : "");
        // Reading 42 shows that a bad string was passed over by its full length and that the
        // decoder is still in step.
        EXPECT_EQ(d.getInt(), 42);
        EXPECT_FALSE(d.failed());
        // The writer refuses the same strings: it writes the length 0 alone.
        DataEncoder written;
        written.putString(c.bytes);
        // The 2 is the size of the trailing number 42, stored as 01 2A, which the second encoder
        // does not write.
        EXPECT_EQ(written.byteCount(), c.valid ? e.byteCount() - 2 : 1);
    }
}

TEST(DataDecoder, ResetReadsTheSameValuesAgainAndClearsAFailure) {
    DataEncoder e;
    e.putInt(-1000);
    e.putString("abc");
    e.putDouble(1.5);
    DataDecoder d(e.data());
    // The second pass starts after a failure that reset() has cleared. The getBool call is there
    // to cause it: the data is used up by then, so it returns false and fails.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(d.getInt(), -1000);
        EXPECT_EQ(d.getString(), "abc");
        EXPECT_EQ(d.getDouble(), 1.5);
        EXPECT_FALSE(d.failed());
        EXPECT_EQ(d.getBool(), false);
        EXPECT_TRUE(d.failed());
        d.reset();
        EXPECT_EQ(d.bufferIndex(), 0);
        EXPECT_FALSE(d.failed());
    }
}

TEST(DataDecoder, ReadsTheBytesInPlaceOrKeepsThoseHandedOver) {
    Data bytes{0x01, 0x03, 'a', 'b', 'c'};
    DataDecoder view(bytes);
    // The change shows up in the result because the decoder refers to the caller's bytes. Those
    // bytes must therefore outlive the decoder and must not be moved to other memory while it is
    // in use.
    bytes[2] = 'X';
    EXPECT_EQ(view.getString(), "Xbc");

    // Passing an rvalue makes the decoder keep the bytes itself. Both the source block and the
    // first decoder are destroyed before the read, so the moved decoder must not refer to either
    // of them.
    auto handed = std::make_unique<Data>(Data{0x01, 0x03, 'a', 'b', 'c'});
    auto taken = std::make_unique<DataDecoder>(std::move(*handed));
    handed.reset();
    DataDecoder moved(std::move(*taken));
    taken.reset();
    EXPECT_EQ(moved.byteCount(), 5);
    EXPECT_EQ(moved.getString(), "abc");
}

// Text is passed over eight ASCII bytes at a time: a bad byte anywhere in or after such runs,
// and a good sequence between them, are still told apart.
TEST(DataDecoder, ABadByteIsFoundWhereverItLiesInLongAsciiText) {
    // Twenty bytes make two runs of eight and a rest of four, so the changed byte visits each
    // place in both. The good text grows to 21 bytes, and at 7 its two-byte sequence lies across
    // the border between the first two runs.
    for (std::size_t at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        std::string bad(20, 'a'), good(20, 'a');
        bad[at] = '\xFF';
        good.replace(at, 1, "\xC3\xA9");
        EXPECT_FALSE(isValidUtf8(bad));
        EXPECT_TRUE(isValidUtf8(good));
    }
}

// Numbers are loaded eight bytes at a time where the data goes on that far: the bytes after a
// number never leak into it, whatever follows and however short its form.
TEST(DataDecoder, ANumberReadsAlikeAtTheEndOfTheDataAndBeforeOtherBytes) {
    // The values sit where the number of stored bytes or the sign changes: 255 takes one byte,
    // -257 two, and the two limits take all eight.
    const std::int64_t values[] = {0,
                                   1,
                                   -1,
                                   255,
                                   -257,
                                   65536,
                                   1 << 24,
                                   -(std::int64_t(1) << 40),
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t value : values) {
        // Zero to nine extra bytes cover an eight-byte load that would run past the data as well
        // as one that fits. The filler is 0xFF because it would visibly change a short unsigned
        // value if it leaked in.
        for (std::size_t after = 0; after <= 9; ++after) {
            SCOPED_TRACE(testing::Message() << value << " followed by " << after);
            DataEncoder encoder;
            encoder.putInt(value);
            encoder.putUInt64(std::uint64_t(value));
            Data bytes = encoder.data();
            bytes.insert(bytes.end(), after, 0xFF);
            DataDecoder decoder(bytes);
            EXPECT_EQ(decoder.getInt(), value);
            EXPECT_EQ(decoder.getUInt64(), std::uint64_t(value));
            EXPECT_FALSE(decoder.failed());
            // The index must stop right after the second number and leave the filler unread.
            EXPECT_EQ(decoder.bufferIndex(), std::int64_t(bytes.size() - after));
        }
    }
}

// Texts are viewed where they lie, and kept when all ASCII or well-formed UTF-8 at any length
// and wherever a multi-byte sequence or a bad byte falls.
TEST(DataDecoder, ATextIsViewedInPlaceAndKeptOnlyWhenWellFormed) {
    for (std::size_t size = 1; size <= 20; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            SCOPED_TRACE(testing::Message() << size << " bytes, changed at " << at);
            std::string ascii(size, 'a'), bad = ascii, good = ascii;
            bad[at] = '\xFF';
            good[at] = '\x7F';
            // Two bytes replace two, so the size stays the same. At the last place there is no
            // room for the pair, and the text keeps 0x7F, the highest ASCII value, which is also
            // well-formed.
            if (at + 1 < size) good.replace(at, 2, "\xC3\xA9");
            const struct {
                const std::string& text;
                bool kept;
            } texts[] = {{ascii, true}, {bad, false}, {good, true}};
            for (const auto& [text, kept] : texts) {
                DataEncoder encoder;
                encoder.putInt(std::int64_t(text.size()));
                encoder.appendData({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
                const Data bytes = encoder.data();
                DataDecoder decoder(bytes);
                const std::string_view read = decoder.getText();
                EXPECT_EQ(read, kept ? std::string_view(text) : std::string_view());
                if (!read.empty()) {
                    // The text starts at offset 2, since a size from 1 to 20 is stored as a count
                    // byte and one length byte. The view points into the data, so it is valid only
                    // as long as those bytes are. An empty view is skipped because it need not
                    // point there.
                    EXPECT_EQ(read.data(), reinterpret_cast<const char*>(bytes.data()) + 2);
                }
                EXPECT_FALSE(decoder.failed());
            }
        }
    }
}

// Fixed-width fields read as one group: in order and little-endian when the data holds them all,
// and all zero with the decoder failed when it does not, even where the first ones would fit.
TEST(DataDecoder, FixedFieldsAreReadTogetherOrNotAtAll) {
    // The six bytes divide by the types of the arguments: 05, then FE as -2, then 34 12 as 0x1234,
    // then FF FF as -1.
    const Data bytes{0x05, 0xFE, 0x34, 0x12, 0xFF, 0xFF};
    DataDecoder whole(bytes);
    std::int8_t kind = 1, day = 1;
    std::int16_t time = 1, duration = 1;
    whole.getFixedFields(kind, day, time, duration);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(day, -2);
    EXPECT_EQ(time, 0x1234);
    EXPECT_EQ(duration, -1);
    EXPECT_FALSE(whole.failed());
    EXPECT_EQ(whole.bufferIndex(), 6);

    // Five bytes would hold the first three fields, yet those must be zeroed too. The variables
    // still have their nonzero values from the first read, so the zeros can only come from this
    // call. The temporary is handed over as an rvalue, so the decoder keeps it and it does not
    // dangle.
    DataDecoder shortOfOne(Data(bytes.begin(), bytes.end() - 1));
    shortOfOne.getFixedFields(kind, day, time, duration);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(day, 0);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(duration, 0);
    expectFailedAtEnd(shortOfOne);
}

// Texts are read alike whether their length takes no byte, one or more, and in any form the
// format allows for it.
TEST(DataDecoder, ATextReadsAlikeWhateverTheFormOfItsLength) {
    struct Case {
        const char* name;
        Data length;
        std::size_t size;
    };
    // The reader does not insist on the shortest form: 3 may be stored in one, two or eight bytes.
    // Sizes of 255 and 256 lie on either side of the step from one length byte to two.
    const Case cases[] = {
        {"empty", {0x00}, 0},
        {"empty with a one-byte zero", {0x01, 0x00}, 0},
        {"one byte", {0x01, 0x01}, 1},
        {"255 bytes", {0x01, 0xFF}, 255},
        {"256 bytes", {0x02, 0x00, 0x01}, 256},
        {"1000 bytes", {0x02, 0xE8, 0x03}, 1000},
        {"3 bytes in a two-byte length", {0x02, 0x03, 0x00}, 3},
        {"3 bytes in an eight-byte length", {0x08, 0x03, 0, 0, 0, 0, 0, 0, 0}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data bytes = c.length;
        bytes.insert(bytes.end(), c.size, 'a');
        // These two bytes are the number 42, which reads correctly only if the text ended at the
        // right place.
        bytes.push_back(0x01);
        bytes.push_back(0x2A);
        DataDecoder decoder(bytes);
        const std::string_view text = decoder.getText();
        EXPECT_EQ(text, std::string(c.size, 'a'));
        EXPECT_EQ(decoder.bufferIndex(), std::int64_t(c.length.size() + c.size));
        EXPECT_EQ(decoder.getInt(), 42);
        EXPECT_FALSE(decoder.failed());
    }
}
