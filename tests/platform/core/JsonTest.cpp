/*
 * Parses JSON text into Value trees and checks the types chosen for numbers, the decoding of
 * nested values and strings, and the refusal of unsuitable text. A failed parse gives an empty
 * optional.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <string_view>

using platform::Json;
using platform::Value;

namespace {
std::optional<Value> parse(std::string_view text) {
    return Json::parse(platform::Data(text.begin(), text.end()));
}
} // namespace

TEST(Json, WholeNumbersBecomeIntegersAndOthersDoubles) {
    const auto value = parse(
        R"({"i": 42, "big": 9007199254740993, "neg": -7, "r": 2.5, "w": 3.0, "e": 1e3, "huge": 1e300})");
    ASSERT_TRUE(value);
    struct Case {
        const char* key;
        Value::Type type;
    };
    // The value decides, not the notation: 3.0 and 1e3 become integers. 1e300 is whole too, but
    // far beyond int64, so it stays a double.
    const Case cases[] = {{"i", Value::Type::int64},   {"big", Value::Type::int64},
                          {"neg", Value::Type::int64}, {"w", Value::Type::int64},
                          {"e", Value::Type::int64},   {"r", Value::Type::real},
                          {"huge", Value::Type::real}};
    for (const auto& c : cases) {
        ASSERT_NE(value->find(c.key), nullptr) << c.key;
        EXPECT_EQ(value->find(c.key)->type(), c.type) << c.key;
    }
    // This is 2^53 + 1, which a double cannot hold; a detour through double would lose the last
    // digit.
    EXPECT_EQ(value->find("big")->asInt(), 9007199254740993);
    EXPECT_EQ(value->find("r")->asDouble(), 2.5);
}

TEST(Json, NestedValuesNullAndStrings) {
    const auto value = parse(R"({"a": [true, null, "x\u00e9"], "o": {"k": false}})");
    ASSERT_TRUE(value);
    const Value::Array* array = value->find("a")->asArray();
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->size(), 3u);
    EXPECT_EQ((*array)[0].asBool(), true);
    EXPECT_EQ((*array)[1].type(), Value::Type::null);
    EXPECT_EQ(*(*array)[2].asString(), "x\xC3\xA9");
    EXPECT_EQ(value->find("o")->find("k")->asBool(), false);
}

TEST(Json, TextThatIsNoObjectOrArrayIsRefused) {
    // A bare number or string is valid JSON, but the top level must be an object or array.
    for (const char* text : {"", "{", "{\"a\": }", "42", "\"s\"", "[1,]"})
        EXPECT_FALSE(parse(text)) << text;
    EXPECT_TRUE(parse("[]"));
}
