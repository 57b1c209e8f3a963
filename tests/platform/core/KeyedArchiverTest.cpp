/*
 * Writes Value trees to a CBOR archive and reads them back, checking that types and contents
 * survive and that unsuitable archives are refused as a whole. The reader takes a list of allowed
 * class names along with the bytes, and returns an empty optional on any failure tested here. Most
 * tests go through roundTrip; those for shapes the archiver does not produce build the CBOR by
 * hand and wrap it in envelope.
 */
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using platform::Data;
using platform::KeyedArchiver;
using platform::KeyedUnarchiver;
using platform::Value;

namespace {

// The allowed class names for the tests that do not examine the list itself.
const KeyedUnarchiver::ClassNames rinkDataOnly{"RinkData"};

std::optional<Value> roundTrip(const Value& value) {
    return KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(value), rinkDataOnly);
}

// An archive envelope around a hand-made item, for the shapes the archiver never writes.
Data envelope(const QCborValue& root, qint64 version = 1) {
    // The reader expects a map with these two keys; a test can pass another version to have it
    // refused.
    const QCborMap map{{QStringLiteral("version"), version}, {QStringLiteral("root"), root}};
    // 55799 is the standard tag by which CBOR data describes itself. It encodes as the three bytes
    // D9 D9 F7, which the deep nesting case below relies on.
    const QByteArray bytes = QCborValue(QCborTag(55799), map).toCbor();
    return Data(bytes.begin(), bytes.end());
}

Value rink(std::int64_t rinkID, std::uint32_t firstWeek, std::optional<double> lastViewed) {
    // A missing lastViewed is stored as a null value rather than left out, so the object has six
    // fields either way.
    return Value::object("RinkData",
                         {{"rinkID", Value::fromInt64(rinkID)},
                          {"firstWeek", Value::fromUInt32(firstWeek)},
                          {"mismatchError", Value::fromBool(true)},
                          {"errorLog", Value::fromString("timeout\n")},
                          {"lastViewed", lastViewed ? Value::fromDate(*lastViewed) : Value()},
                          {"dailyVenueIDs", Value::fromArray({Value::fromInt64(3), Value::fromInt64(9)})}});
}

TEST(KeyedArchiverTest, EveryTypeComesBackAsItWent) {
    // The numbers sit at the ends of their types' ranges, where a narrower or signed encoding
    // would fail. Others could slip into another type: the unsigned 7 must not return as a signed
    // integer, nor 5.0 as an integer. Empty strings, data, arrays, dictionaries and an empty key
    // must survive as well.
    const Value cases[] = {
        Value(),
        Value::fromBool(true),
        Value::fromBool(false),
        Value::fromInt8(-128),
        Value::fromInt8(127),
        Value::fromInt16(-32768),
        Value::fromInt32(std::numeric_limits<std::int32_t>::min()),
        Value::fromInt64(std::numeric_limits<std::int64_t>::min()),
        Value::fromInt64(std::numeric_limits<std::int64_t>::max()),
        Value::fromUInt32(std::numeric_limits<std::uint32_t>::max()),
        Value::fromUInt64(std::numeric_limits<std::uint64_t>::max()),
        Value::fromUInt64(7),
        Value::fromDouble(5.0),
        Value::fromDouble(-0.1),
        Value::fromDouble(1e300),
        Value::fromString(""),
        Value::fromString("Eisbahn \xE2\x80\x93 Z\xC3\xBCrich \xE2\x9D\x84"),
        Value::fromData({}),
        Value::fromData({0, 0xFF, 0x80, 0}),
        Value::fromDate(7.5e8 + 0.123456789),
        Value::fromDate(0.0),
        Value::fromArray({}),
        Value::fromArray(
            {Value::fromInt8(1), Value(), Value::fromString("x"), Value::fromArray({Value::fromDate(1)})}),
        Value::fromDictionary({}),
        Value::fromDictionary(
            {{"a", Value::fromUInt32(1)}, {"", Value::fromDictionary({{"inner", Value::fromData({1})}})}}),
        rink(42, 0x07E80303, 7.4e8),
        Value::object("RinkData", {}),
    };
    for (const Value& value : cases) {
        const auto back = roundTrip(value);
        ASSERT_TRUE(back) << static_cast<int>(value.type());
        // The type is checked by itself so that a failure shows when a value came back equal in
        // content but as another type.
        EXPECT_EQ(back->type(), value.type());
        EXPECT_TRUE(*back == value) << static_cast<int>(value.type());
    }
}

TEST(KeyedArchiverTest, ReadersAnswerOnlyForTheirOwnType) {
    struct Case {
        Value value;
        std::optional<bool> boolean;
        std::optional<std::int64_t> integer;
        std::optional<std::uint32_t> uint32;
        std::optional<double> real;
        std::optional<double> date;
    };
    // 2^63 is one more than the largest int64, so asInt must answer nothing instead of wrapping to
    // a negative number.
    const std::uint64_t huge = std::uint64_t{1} << 63;
    // The columns after the value are the expected answers of asBool, asInt, asUInt32, asDouble
    // and asDate. asInt answers for every integer type whose value fits, while asUInt32 wants the
    // exact type: an Int32 of 12 gives nothing there. A double and a date of 3.0 do not answer for
    // each other.
    const Case cases[] = {
        {Value::fromBool(true), true, {}, {}, {}, {}},
        {Value::fromInt8(-3), {}, -3, {}, {}, {}},
        {Value::fromInt32(12), {}, 12, {}, {}, {}},
        {Value::fromInt64(-1), {}, -1, {}, {}, {}},
        {Value::fromUInt32(0xFFFFFFFF), {}, 0xFFFFFFFF, 0xFFFFFFFF, {}, {}},
        {Value::fromUInt64(5), {}, 5, {}, {}, {}},
        {Value::fromUInt64(huge), {}, {}, {}, {}, {}},
        {Value::fromDouble(3.0), {}, {}, {}, 3.0, {}},
        {Value::fromDate(3.0), {}, {}, {}, {}, 3.0},
        {Value::fromString("3"), {}, {}, {}, {}, {}},
        {Value(), {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto back = roundTrip(c.value);
        ASSERT_TRUE(back);
        const int type = static_cast<int>(c.value.type());
        EXPECT_EQ(back->asBool(), c.boolean) << type;
        EXPECT_EQ(back->asInt(), c.integer) << type;
        EXPECT_EQ(back->asUInt32(), c.uint32) << type;
        EXPECT_EQ(back->asDouble(), c.real) << type;
        EXPECT_EQ(back->asDate(), c.date) << type;
        // The readers for strings, containers and objects return pointers, and a null pointer
        // means another type.
        EXPECT_EQ(back->asString() != nullptr, c.value.type() == Value::Type::string) << type;
        EXPECT_EQ(back->asArray(), nullptr) << type;
        EXPECT_EQ(back->asDictionary(), nullptr) << type;
        EXPECT_EQ(back->objectClass(), nullptr) << type;
        // find may be called on a value that has no fields; it then returns null.
        EXPECT_EQ(back->find("rinkID"), nullptr) << type;
    }
}

TEST(KeyedArchiverTest, ObjectsNestedInAStateDictionaryReadBackFieldByField) {
    const Value state = Value::fromDictionary({
        {"errorCode", Value::fromInt64(2)},
        {"updateReminderDueDate", Value::fromUInt32(0x07E8010F)},
        {"defsFileDate", Value::fromDate(7.3e8 + 0.5)},
        {"recentRinks", Value::fromArray({rink(7, 1, std::nullopt), rink(12, 2, 7.4e8)})},
    });
    const auto back = roundTrip(state);
    ASSERT_TRUE(back);
    ASSERT_NE(back->asDictionary(), nullptr);
    EXPECT_EQ(back->find("errorCode")->asInt(), 2);
    EXPECT_EQ(back->find("updateReminderDueDate")->asUInt32(), 0x07E8010Fu);
    EXPECT_EQ(back->find("defsFileDate")->asDate(), 7.3e8 + 0.5);
    // A key that was not stored gives a null pointer. Compare lastViewed of the first rink below,
    // where the pointer is valid and the value it points to has type null.
    EXPECT_EQ(back->find("rinksFileDate"), nullptr);

    const Value::Array* rinks = back->find("recentRinks")->asArray();
    ASSERT_NE(rinks, nullptr);
    ASSERT_EQ(rinks->size(), 2u);
    const Value& second = (*rinks)[1];
    ASSERT_NE(second.objectClass(), nullptr);
    EXPECT_EQ(*second.objectClass(), "RinkData");
    // An object is not a dictionary, even though find works on both; its fields are reached
    // through objectFields.
    EXPECT_EQ(second.asDictionary(), nullptr);
    EXPECT_EQ(second.objectFields()->size(), 6u);
    EXPECT_EQ(second.find("rinkID")->asInt(), 12);
    EXPECT_EQ(second.find("firstWeek")->asUInt32(), 2u);
    EXPECT_EQ(second.find("mismatchError")->asBool(), true);
    EXPECT_EQ(*second.find("errorLog")->asString(), "timeout\n");
    EXPECT_EQ(second.find("lastViewed")->asDate(), 7.4e8);
    EXPECT_EQ((*rinks)[0].find("lastViewed")->type(), Value::Type::null);
    EXPECT_EQ(second.find("dailyVenueIDs")->asArray()->size(), 2u);
    EXPECT_EQ(second.find("docsFileDate"), nullptr);
}

TEST(KeyedArchiverTest, ObjectsOfClassesNotAllowedFailTheWholeArchive) {
    const Data archive = KeyedArchiver::archivedData(
        Value::fromDictionary({{"recentRinks", Value::fromArray({rink(7, 1, std::nullopt)})}}));
    EXPECT_TRUE(KeyedUnarchiver::unarchive(archive, rinkDataOnly));
    EXPECT_FALSE(KeyedUnarchiver::unarchive(archive, {}));
    // Class names are matched exactly, including case, so "rinkdata" does not admit RinkData.
    EXPECT_FALSE(KeyedUnarchiver::unarchive(archive, {"Venue", "rinkdata"}));

    // Also an object inside an allowed object's fields.
    const Data nested = KeyedArchiver::archivedData(
        Value::object("RinkData", {{"venue", Value::object("Venue", {{"venueID", Value::fromInt64(1)}})}}));
    EXPECT_FALSE(KeyedUnarchiver::unarchive(nested, rinkDataOnly));
    EXPECT_TRUE(KeyedUnarchiver::unarchive(nested, {"RinkData", "Venue"}));
}

TEST(KeyedArchiverTest, EveryTruncationAndAnyTrailingByteFail) {
    const Data archive = KeyedArchiver::archivedData(Value::fromDictionary(
        {{"recentRinks", Value::fromArray({rink(7, 1, 7.4e8)})}, {"errorLog", Value::fromString("log")}}));
    ASSERT_TRUE(KeyedUnarchiver::unarchive(archive, rinkDataOnly));
    // Tries every shorter length, from 0 to one byte less than the whole. Whatever is cut off, the
    // reader must refuse instead of returning the part it could read.
    for (std::size_t length = 0; length < archive.size(); ++length) {
        const Data prefix(archive.begin(), archive.begin() + static_cast<long>(length));
        ASSERT_FALSE(KeyedUnarchiver::unarchive(prefix, rinkDataOnly)) << length;
    }
    Data longer = archive;
    // A zero byte is a complete CBOR item, the integer 0. A reader that stopped after the first
    // item without checking for the end would accept this archive.
    longer.push_back(0);
    EXPECT_FALSE(KeyedUnarchiver::unarchive(longer, rinkDataOnly));
}

TEST(KeyedArchiverTest, MalformedArchivesFail) {
    // This tag wraps an array of class name and field map. The archive must be accepted first;
    // otherwise the cases below could fail because of the envelope and prove nothing about their
    // items.
    const QCborValue rinkObject(QCborTag(0x474C5307), QCborArray{QStringLiteral("RinkData"), QCborMap{}});
    ASSERT_TRUE(KeyedUnarchiver::unarchive(envelope(rinkObject), rinkDataOnly))
        << "the hand-made envelope is sound";

    // 0x81 opens an array with one element, so this is 100000 arrays inside each other. The final
    // 0xF6 is a null that closes the innermost one: the bytes are well formed and only the depth
    // is wrong. Reading them by unlimited recursion could exhaust the stack.
    QByteArray deep(100000, char(0x81)); // arrays nested far beyond any archive
    deep.append(char(0xF6));
    // Has a version but neither the leading tag nor a root.
    const QByteArray plainCbor = QCborValue(QCborMap{{QStringLiteral("version"), 1}}).toCbor();

    struct Case {
        const char* what;
        Data archive;
    };
    // Each archive departs from the accepted form in what its label names. The Int8 case carries
    // 300 where 127 is the largest value, and the UInt32 case carries -1. Two cases use the object
    // tag of the sound envelope, one without the field map and one with an array in its place.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"plain CBOR without the envelope", Data(plainCbor.begin(), plainCbor.end())},
        {"a newer version", envelope(QCborValue(1), 2)},
        {"no version",
         [] {
             // Built by hand because envelope always writes a version.
             const QByteArray bytes =
                 QCborValue(QCborTag(55799), QCborMap{{QStringLiteral("root"), 1}}).toCbor();
             return Data(bytes.begin(), bytes.end());
         }()},
        {"a foreign tag", envelope(QCborValue(QCborTag(1), 7.5e8))},
        {"an unknown tag of ours", envelope(QCborValue(QCborTag(0x474C5340), 1))},
        {"an integer key", envelope(QCborMap{{1, QStringLiteral("x")}})},
        {"Int8 out of range", envelope(QCborValue(QCborTag(0x474C5301), 300))},
        {"UInt32 negative", envelope(QCborValue(QCborTag(0x474C5304), -1))},
        {"date that is no double", envelope(QCborValue(QCborTag(0x474C5306), QStringLiteral("today")))},
        {"object without fields",
         envelope(QCborValue(QCborTag(0x474C5307), QCborArray{QStringLiteral("RinkData")}))},
        {"object fields not a map",
         envelope(QCborValue(QCborTag(0x474C5307), QCborArray{QStringLiteral("RinkData"), QCborArray{}}))},
        {"undefined", envelope(QCborValue(QCborValue::Undefined))},
        {"a simple value", envelope(QCborValue(QCborSimpleType(99)))},
        {"deep nesting",
         [&] {
             QByteArray bytes =
                 QCborValue(QCborTag(55799), QCborMap{{QStringLiteral("version"), 1}}).toCbor();
             // Bytes 0 to 2 are the tag and byte 3 is A1, a map with one pair. A2 announces two
             // pairs, so the key and the nested arrays appended below become the second one. If
             // the envelope's encoding changes, this index has to change with it.
             bytes[3] = char(0xA2); // the map gets a second entry: "root"
             bytes.append(QCborValue(QStringLiteral("root")).toCbor());
             bytes.append(deep);
             return Data(bytes.begin(), bytes.end());
         }()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(KeyedUnarchiver::unarchive(c.archive, rinkDataOnly)) << c.what;
}

TEST(KeyedArchiverTest, InvalidUtf8IsArchivedAsReplacementCharacters) {
    // The byte FF cannot occur in UTF-8. The literal is split because b is a hexadecimal digit and
    // would otherwise be read as part of the escape.
    const auto back = roundTrip(Value::fromString("a\xFF"
                                                  "b"));
    ASSERT_TRUE(back);
    // The single bad byte becomes U+FFFD, three bytes in UTF-8, and its neighbours stay. Such a
    // string does not come back unchanged; arbitrary bytes have to be stored with fromData.
    EXPECT_EQ(*back->asString(), "a\xEF\xBF\xBD"
                                 "b");
}

} // namespace
