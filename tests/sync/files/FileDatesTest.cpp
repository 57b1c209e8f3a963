/*
 * Checks that decoders refuse a file whose date is not finite or lies absurdly far away. A table
 * pairs, for five file formats, a builder that encodes a small file around a given date with a
 * function that tells whether decoding gave a value. One test runs the same dates through the
 * whole table, so a new format needs only a new row. Its builder must write the fields in the
 * order the decoder reads them.
 */
#include "sync/encoding/DataEncoder.h"
#include "sync/files/DefsFile.h"
#include "sync/files/MasterFile.h"
#include "sync/files/RinksFile.h"
#include "sync/files/RootFile.h"
#include "sync/files/SchedulesFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using platform::Data;

namespace {

// Each file with the given date where its own date or an announced date stands.
const struct {
    const char* name;
    std::function<Data(double)> bytes;
    std::function<bool(const Data&)> decodes;
} files[] = {
    {"master.b1",
     [](double date) {
         DataEncoder e;
         e.putString("main.b1");
         e.putDouble(date);
         return e.data();
     },
     [](const Data& b) { return MasterFile::decode(b).has_value(); }},
    {"defs.b1",
     [](double date) {
         DataEncoder e;
         e.putDouble(date);
         e.putInt(0);
         return e.data();
     },
     [](const Data& b) {
         DataDecoder d(b);
         return DefsFile::decode(d).has_value();
     }},
    {"rinks.b1",
     [](double date) {
         DataEncoder e;
         e.putDouble(date);
         e.putInt(0);
         return e.data();
     },
     [](const Data& b) {
         DataDecoder d(b);
         return RinksFile::decode(d).has_value();
     }},
    {"schedules",
     [](double date) {
         // The date stands twice here, as the file's own and as that of its single entry.
         DataEncoder e;
         e.putDouble(date);
         e.putInt(1);
         e.putString("venue-1_week-2024-03-03.b1");
         e.putDouble(date);
         return e.data();
     },
     [](const Data& b) { return SchedulesFile::decode(b).has_value(); }},
    {"root.b1",
     [](double date) {
         DataEncoder e;
         // Four integers and a string come before the entries; the date under test belongs to the
         // one entry.
         for (int i = 0; i < 4; ++i)
             e.putInt64(1);
         e.putString("https://glissara.example/update");
         e.putInt(1);
         e.putString("defs.b1");
         e.putDouble(date);
         return e.data();
     },
     [](const Data& b) {
         DataDecoder d(b);
         return RootFile::decode(d).has_value();
     }},
};

} // namespace

TEST(FileDates, ADateThatIsNotFiniteOrLiesFarOutsideTheCalendarMakesTheFileInvalid) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& file : files) {
        EXPECT_TRUE(file.decodes(file.bytes(731419200.25))) << file.name;
        EXPECT_TRUE(file.decodes(file.bytes(-978307200.0))) << file.name;
        // 1e13 is finite, but as seconds it lies over 300,000 years out, so a check for finiteness
        // alone would let it through.
        for (const double bad : {std::nan(""), inf, -inf, 1e300, -1e300, 1e13})
            EXPECT_FALSE(file.decodes(file.bytes(bad))) << file.name << " " << bad;
    }
}
