/*
 * Turns the JSON rink list into rink records, all or nothing. A StrictObject wraps each JSON
 * object; its getters give zero or empty for a bad key and remember the failure, so the decoders
 * read their keys in a row and ask isValid once at the end. One rejected rink rejects the list.
 */
#include "sync/files/RinksFile2.h"

#include "platform/core/Json.h"
#include "sync/dates/DateText.h"
#include "sync/dates/PhoneNumber.h"

using platform::Value;

namespace {

// Reads the keys of one JSON object, remembering whether any was missing or of another type.
class StrictObject {
public:
    // A value that is no JSON object starts out invalid, and the getters then skip the lookup. The
    // object is held by reference and must outlive this reader.
    explicit StrictObject(const Value& object) : object(object) { valid = object.asDictionary() != nullptr; }

    bool isValid() const { return valid; }

    std::int64_t integer(const char* key) {
        return take(key, [](const Value& v) { return v.asInt(); });
    }
    double number(const char* key) {
        return take(key, [](const Value& v) -> std::optional<double> {
            // Both 45 and 45.5 are accepted: what asInt takes is converted, the rest is left to
            // asDouble.
            if (const auto whole = v.asInt()) return double(*whole);
            return v.asDouble();
        });
    }
    std::string string(const char* key) {
        return take(key, [](const Value& v) -> std::optional<std::string> {
            if (const std::string* text = v.asString()) return *text;
            return std::nullopt;
        });
    }
    const Value::Array& array(const char* key) {
        // A failed lookup still has to return a reference that stays good after the call; looping
        // over this empty array does nothing.
        static const Value::Array none;
        const Value* value = valid ? object.find(key) : nullptr;
        const Value::Array* array = value ? value->asArray() : nullptr;
        if (!array) valid = false;
        return array ? *array : none;
    }

private:
    // The result type is what the optional from read holds, so a reader giving optional<double>
    // yields a double. Validity only falls: after one bad key the later ones give zero or empty
    // without a lookup.
    template <typename Read>
    auto take(const char* key, Read read) ->
        typename decltype(read(std::declval<const Value&>()))::value_type {
        const Value* value = valid ? object.find(key) : nullptr;
        auto result = value ? read(*value) : std::nullopt;
        if (!result) valid = false;
        return result.value_or(typename decltype(result)::value_type{});
    }

    const Value& object;
    bool valid;
};

std::optional<RinkRecord> decodeRink(const Value& value) {
    StrictObject object(value);
    RinkRecord record;
    record.rinkID = object.integer("rinkID");
    RinkInfoFields& rink = record.fields;
    rink.name = object.string("name");
    rink.street = object.string("street");
    rink.city = object.string("city");
    rink.state = object.string("state");
    rink.zip = object.string("zip");
    // The 0 is for a text that packs to no number; a missing phone key still rejects the record
    // through isValid.
    rink.phone = packPhoneNumber(object.string("phone")).value_or(0);
    rink.latitude = object.number("latitude");
    rink.longitude = object.number("longitude");
    rink.timeZone = object.string("timeZone");
    rink.websiteUrl = object.string("websiteUrl");
    rink.serverUrl = object.string("serverUrl");
    rink.dataPath = object.string("dataPath");
    rink.logoFileDate = object.number("logoFileDate");
    rink.logoFileSize = object.integer("logoFileSize");
    rink.darkLogoFileDate = object.number("darkLogoFileDate");
    rink.darkLogoFileSize = object.integer("darkLogoFileSize");
    if (!object.isValid()) return std::nullopt;
    return record;
}

} // namespace

std::optional<RinksFile2> RinksFile2::decode(const platform::Data& text) {
    const auto root = platform::Json::parse(text);
    if (!root) return std::nullopt;
    StrictObject object(*root);
    RinksFile2 file;
    for (const Value& each : object.array("rinks")) {
        auto rink = decodeRink(each);
        if (!rink) return std::nullopt;
        file.rinks.push_back(std::move(*rink));
    }
    file.fileDate = object.number("fileDate");
    // This is also where a missing "rinks" array is caught, since the loop above merely ran no
    // pass for it.
    if (!object.isValid() || !isRepresentableDate(file.fileDate)) return std::nullopt;
    return file;
}
