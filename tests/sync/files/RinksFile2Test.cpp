/*
 * Checks how the JSON form of the rink list is decoded. One complete rink serves as the model
 * text; small helpers wrap it in a list and swap out single pieces, so a failing case differs from
 * the readable one in one place. The first test compares decoded values, and the second only
 * whether the file as a whole was readable.
 */
#include "sync/files/RinksFile2.h"
#include "sync/dates/PhoneNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Also covers leniency: longitude is written as the integer -88 though it is read as a
// floating-point value, and the unknown key "extra" must not spoil the rink.
const char* const rinkText = R"({"rinkID": 12, "name": "Lakeside", "street": "2 Shore Rd", "city": "Pine",
    "state": "WI", "zip": "53001", "phone": "(414) 555-0199", "latitude": 43.25, "longitude": -88,
    "timeZone": "America/Chicago", "websiteUrl": "https://lakeside.example", "serverUrl": "https://d.example",
    "dataPath": "r/12", "logoFileDate": 700000000.5, "logoFileSize": 100, "darkLogoFileDate": 0,
    "darkLogoFileSize": 0, "extra": [1, 2]})";

std::optional<RinksFile2> decode(const std::string& text) {
    return RinksFile2::decode(platform::Data(text.begin(), text.end()));
}

// An empty string gives "rinks": [], the valid empty list.
std::string listOf(const std::string& rink) {
    return R"({"fileDate": 1.5, "rinks": [)" + rink + "]}";
}

// Replaces the first occurrence only. The text must contain it: otherwise find gives npos and
// replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

} // namespace

TEST(RinksFile2, EveryKeyBecomesItsRinkField) {
    const auto file = decode(listOf(rinkText));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileDate, 1.5);
    ASSERT_EQ(file->rinks.size(), 1u);
    EXPECT_EQ(file->rinks[0].rinkID, 12);
    const RinkInfoFields& rink = file->rinks[0].fields;
    EXPECT_EQ(rink.name, "Lakeside");
    EXPECT_EQ(rink.zip, "53001");
    EXPECT_EQ(rink.phone, *packPhoneNumber("(414) 555-0199"));
    EXPECT_EQ(rink.longitude, -88.0);
    EXPECT_EQ(rink.dataPath, "r/12");
    EXPECT_EQ(rink.logoFileDate, 700000000.5);
    EXPECT_EQ(rink.logoFileSize, 100);
    EXPECT_EQ(rink.darkLogoFileDate, 0.0); // always set, even when 0
    EXPECT_EQ(rink.darkLogoFileSize, 0);
}

TEST(RinksFile2, AMissingNullOrMistypedKeyMakesTheWholeFileUnreadable) {
    struct Case {
        const char* name;
        std::string text;
        bool readable;
    };
    // The piece removed for "missing key" includes its comma and space, so the text stays valid
    // JSON and the refusal comes from the absent key. An unusable phone text is the exception
    // among bad values: it leaves the file readable.
    const Case cases[] = {
        {"complete", listOf(rinkText), true},
        {"phone that is no number gives 0", listOf(replaced(rinkText, "(414) 555-0199", "call us")), true},
        {"missing key", listOf(replaced(rinkText, R"("zip": "53001", )", "")), false},
        {"null value", listOf(replaced(rinkText, R"("53001")", "null")), false},
        {"string for a number", listOf(replaced(rinkText, "43.25", R"("43.25")")), false},
        {"fraction for an integer", listOf(replaced(rinkText, R"("rinkID": 12)", R"("rinkID": 12.5)")),
         false},
        {"number for a string", listOf(replaced(rinkText, R"("Lakeside")", "7")), false},
        {"no fileDate", replaced(listOf(rinkText), R"("fileDate": 1.5, )", ""), false},
        {"rinks not an array", R"({"fileDate": 1, "rinks": {}})", false},
        {"a rink that is no object", listOf("3"), false},
        {"not JSON", "rinks", false},
        {"empty list", listOf(""), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(c.text).has_value(), c.readable) << c.name;
}
