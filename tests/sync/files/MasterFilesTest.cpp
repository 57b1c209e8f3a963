/*
 * Encodes files by hand and checks what the decoders make of them, whole and damaged. The byte
 * builders write fields one by one in the order the decoders read them, so a change of format has
 * to be made on both sides. The tests for whole files compare the decoded values with the ones
 * written, while the last test runs cut, empty and miscounted bytes through a table and looks only
 * at whether a value came back.
 */
#include "sync/encoding/DataEncoder.h"
#include "sync/files/DefsFile.h"
#include "sync/files/RinksFile.h"
#include "sync/files/RootFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using platform::Data;

namespace {

// The count of 2 has to agree with the entries after it. An entry is four colour components
// followed by its name, so the last bytes of the file belong to "Hockey", which the test for
// damaged files relies on when it cuts one byte off.
Data defsBytes() {
    DataEncoder e;
    e.putDouble(700000000.5);
    e.putInt(2);
    for (const double c : {0.1, 0.2, 0.3, 1.0})
        e.putDouble(c);
    e.putString("Public");
    for (const double c : {0.5, 0.6, 0.7, 0.5})
        e.putDouble(c);
    e.putString("Hockey");
    return e.data();
}

// Writes a logo's date and size only after a true flag. A record with a size but no date would
// lose the size on the way, so test records without a date must keep a size of 0 to compare equal
// after decoding.
void putRink(DataEncoder& e, const RinkRecord& record) {
    const RinkInfoFields& r = record.fields;
    e.putInt(record.rinkID);
    for (const auto* s : {&r.name, &r.street, &r.city, &r.state, &r.zip})
        e.putString(*s);
    e.putUInt64(r.phone);
    e.putDouble(r.latitude);
    e.putDouble(r.longitude);
    for (const auto* s : {&r.timeZone, &r.websiteUrl, &r.serverUrl, &r.dataPath})
        e.putString(*s);
    e.putBool(r.logoFileDate.has_value());
    if (r.logoFileDate) {
        e.putDouble(*r.logoFileDate);
        e.putInt(r.logoFileSize);
    }
    e.putBool(r.darkLogoFileDate.has_value());
    if (r.darkLogoFileDate) {
        e.putDouble(*r.darkLogoFileDate);
        e.putInt(r.darkLogoFileSize);
    }
}

RinkRecord withLogo() {
    RinkRecord r;
    r.rinkID = 7;
    // The values go in by position, so a field added or moved in RinkInfoFields shifts the ones
    // after it. The light logo is present here and the dark one absent; darkOnly() is the reverse,
    // so the two flags cannot be mixed up unnoticed.
    r.fields = {"North Arena",
                "1 Ice Way",
                "Frostville",
                "MN",
                "55001",
                0xA6125551234,
                45.5,
                -93.25,
                "America/Chicago",
                "https://north.example",
                "https://data.example",
                "rinks/7",
                700000001.0,
                4321,
                std::nullopt,
                0};
    return r;
}

RinkRecord darkOnly() {
    RinkRecord r;
    r.rinkID = 9;
    r.fields.name = "South";
    r.fields.darkLogoFileDate = 700000002.0;
    r.fields.darkLogoFileSize = 99;
    return r;
}

// Gives a tuple of references for comparing two records field by field. The record must outlive
// the tuple; a temporary such as withLogo() lasts until the end of the comparison it stands in,
// but the result must not be stored. A new field is compared only once it is added here.
auto tied(const RinkRecord& record) {
    const RinkInfoFields& f = record.fields;
    return std::tie(record.rinkID, f.name, f.street, f.city, f.state, f.zip, f.phone, f.latitude, f.longitude,
                    f.timeZone, f.websiteUrl, f.serverUrl, f.dataPath, f.logoFileDate, f.logoFileSize,
                    f.darkLogoFileDate, f.darkLogoFileSize);
}

Data rinksBytes() {
    DataEncoder e;
    e.putDouble(700000003.0);
    e.putInt(2);
    putRink(e, withLogo());
    putRink(e, darkOnly());
    return e.data();
}

Data rootBytes() {
    DataEncoder e;
    // The first two integers come back as the current and minimum versions. 11 and 12 only take up
    // their places: if the decoder did not step over them, the address and the entries after them
    // would be read from the wrong position.
    e.putInt64(0x0005000100000000);
    e.putInt64(0x0004000000000000);
    e.putInt64(11);
    e.putInt64(12);
    e.putString("https://glissara.example/update");
    e.putInt(3);
    e.putString("defs.b1");
    e.putDouble(1.5);
    e.putString("other.b1");
    e.putDouble(2.5);
    e.putString("rinks.b1");
    e.putDouble(3.5);
    return e.data();
}

// Gives the decoder a named object to work on, since File::decode is called with a decoder and not
// with the bytes.
template <typename File> std::optional<File> decode(const Data& bytes) {
    DataDecoder decoder(bytes);
    return File::decode(decoder);
}

} // namespace

TEST(MasterFiles, DefsFileGivesNamesAndColoursInFileOrder) {
    const auto file = decode<DefsFile>(defsBytes());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->date, 700000000.5);
    EXPECT_EQ(file->names, (std::vector<std::string>{"Public", "Hockey"}));
    // Compared without tolerance, so the components must keep full double precision: 0.1 passed
    // through a float would come back as about 0.1000000015 and fail.
    EXPECT_EQ(file->colors, (std::vector<platform::Rgba>{{0.1, 0.2, 0.3, 1.0}, {0.5, 0.6, 0.7, 0.5}}));
}

TEST(MasterFiles, RinksFileGivesAbsentLogosNoDateAndSizeZero) {
    const auto file = decode<RinksFile>(rinksBytes());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->date, 700000003.0);
    ASSERT_EQ(file->rinks.size(), 2u);
    EXPECT_TRUE(tied(file->rinks[0]) == tied(withLogo()));
    EXPECT_TRUE(tied(file->rinks[1]) == tied(darkOnly()));
    // The comparison above has a default record on its expected side; these two lines pin down
    // what an absent logo must look like.
    EXPECT_FALSE(file->rinks[1].fields.logoFileDate);
    EXPECT_EQ(file->rinks[1].fields.logoFileSize, 0);
}

TEST(MasterFiles, RootFileSkipsTheUnusedFieldsAndKeepsEveryDatedEntry) {
    const auto file = decode<RootFile>(rootBytes());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->currentVersion, 0x0005000100000000);
    EXPECT_EQ(file->minimumVersion, 0x0004000000000000);
    EXPECT_EQ(file->updateURL, "https://glissara.example/update");
    const std::vector<std::pair<std::string, double>> expected{
        {"defs.b1", 1.5}, {"other.b1", 2.5}, {"rinks.b1", 3.5}};
    // Copied into pairs so that one comparison covers names, dates, order and number of entries.
    std::vector<std::pair<std::string, double>> entries;
    for (const DatedFile& entry : file->fileDates)
        entries.emplace_back(entry.name, entry.date);
    EXPECT_EQ(entries, expected);
}

TEST(MasterFiles, DamagedFilesAreRefusedWithoutReadingPastTheirEnd) {
    using Decodes = std::function<bool(const Data&)>;
    const Decodes defs = [](const Data& b) { return decode<DefsFile>(b).has_value(); };
    const Decodes rinks = [](const Data& b) { return decode<RinksFile>(b).has_value(); };
    const Decodes root = [](const Data& b) { return decode<RootFile>(b).has_value(); };
    // Builds a file around an arbitrary count. One leading double gives the start of a defs or
    // rinks file; four leading integers, which also bring the string "u", give the start of a root
    // file. Only one double follows the count, far too little for a large one.
    auto withCount = [](std::int64_t count, int leadingDoubles, int leadingInts) {
        DataEncoder e;
        for (int i = 0; i < leadingInts; ++i)
            e.putInt64(1);
        if (leadingInts) e.putString("u");
        for (int i = 0; i < leadingDoubles; ++i)
            e.putDouble(1.0);
        e.putInt(count);
        e.putDouble(0.25);
        return e.data();
    };
    // Works on its own copy. The number of bytes to keep must not exceed the size, since resize
    // would then lengthen the data.
    auto cut = [](Data bytes, std::size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    struct Case {
        const char* name;
        Decodes decodes;
        Data bytes;
        bool readable;
    };
    // A count of 2^62 tests more than a shortage of bytes: 2^62 entries of 4 bytes make 2^64,
    // which wraps to 0 in 64 bits, so a size check by multiplication could pass. A count of 0, in
    // contrast, is a valid empty list.
    const Case cases[] = {
        {"defs complete", defs, defsBytes(), true},
        {"defs cut in its last name", defs, cut(defsBytes(), defsBytes().size() - 1), false},
        {"defs negative count", defs, withCount(-1, 1, 0), false},
        {"defs huge count in a short file", defs, withCount(std::int64_t(1) << 62, 1, 0), false},
        {"defs empty", defs, {}, false},
        {"rinks cut in a logo", rinks, cut(rinksBytes(), rinksBytes().size() - 3), false},
        {"rinks negative count", rinks, withCount(-5, 1, 0), false},
        {"rinks huge count", rinks, withCount(std::int64_t(1) << 62, 1, 0), false},
        {"rinks empty list", rinks, cut(withCount(0, 1, 0), 10), true},
        {"root cut in an entry", root, cut(rootBytes(), rootBytes().size() - 2), false},
        {"root negative count", root, withCount(-2, 0, 4), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.decodes(c.bytes), c.readable) << c.name;
}
