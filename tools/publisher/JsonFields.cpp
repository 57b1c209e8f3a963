/*
 * Gives typed access to the members of a JSON object and turns a missing or mistyped one into a
 * message that names its place. The accessors fetch through member(), which yields nothing once a
 * problem has been recorded, so callers can read field after field and check for failure at the
 * end. Readers for nested objects are given the same error string, which makes the first problem
 * at any depth stop the reading everywhere; that string must outlive them all.
 */
#include "publisher/JsonFields.h"

#include <cmath>

namespace {
// Integers exactly representable in a JSON number.
constexpr double largestInteger = 9007199254740992.0;

std::optional<std::int64_t> integerOf(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // JSON has one number type, so 3.0 counts as an integer and 2.5 does not. The range is tested
    // before the cast, which would be undefined for a double beyond 64 bits.
    if (std::trunc(number) != number || std::fabs(number) > largestInteger) return std::nullopt;
    return std::int64_t(number);
}
} // namespace

JsonFields::JsonFields(QJsonObject object, std::string place, std::string* error)
    : object(std::move(object)), where(std::move(place)), error(error) {}

// Builds paths such as "rinks[0].venueID"; the root has an empty place, so its keys stand alone.
std::string JsonFields::place(const char* key) const {
    return where.empty() ? key : where + "." + key;
}

void JsonFields::fail(const char* key, std::string_view problem) {
    // Later problems are often consequences of the first, so they must not overwrite it.
    if (error->empty()) *error = place(key) + ": " + std::string(problem);
}

std::optional<QJsonValue> JsonFields::member(const char* key, bool required) {
    if (failed()) return std::nullopt;
    const QJsonValue value = object.value(QLatin1String(key));
    // Undefined means that the key is absent. An explicit null counts as present and fails the
    // caller's type check instead.
    if (value.isUndefined()) {
        if (required) fail(key, "missing");
        return std::nullopt;
    }
    return value;
}

QJsonValue JsonFields::value(const char* key) {
    return member(key, true).value_or(QJsonValue());
}

std::string JsonFields::string(const char* key) {
    const auto value = member(key, true);
    if (!value) return {};
    if (!value->isString()) {
        fail(key, "expected a string");
        return {};
    }
    return value->toString().toStdString();
}

std::string JsonFields::optionalString(const char* key) {
    // Absence is tested on the object itself, so it records nothing; a member that is present must
    // still be a string.
    if (!object.contains(QLatin1String(key))) return {};
    return string(key);
}

std::int64_t JsonFields::integer(const char* key) {
    const auto value = member(key, true);
    if (!value) return 0;
    const auto integer = integerOf(*value);
    if (!integer) fail(key, "expected an integer");
    return integer.value_or(0);
}

std::optional<std::int64_t> JsonFields::optionalInteger(const char* key) {
    if (!object.contains(QLatin1String(key))) return std::nullopt;
    const std::int64_t value = integer(key);
    // integer() returns 0 on failure, which only this test tells apart from a 0 in the file.
    if (failed()) return std::nullopt;
    return value;
}

double JsonFields::number(const char* key) {
    const auto value = member(key, true);
    if (!value) return 0;
    if (!value->isDouble()) fail(key, "expected a number");
    return value->toDouble();
}

QJsonArray JsonFields::array(const char* key) {
    const auto value = member(key, true);
    if (!value) return {};
    if (!value->isArray()) fail(key, "expected an array");
    return value->toArray();
}

QJsonArray JsonFields::optionalArray(const char* key) {
    if (!object.contains(QLatin1String(key))) return {};
    return array(key);
}

std::optional<JsonFields> JsonFields::optionalObject(const char* key) {
    const auto value = member(key, false);
    if (!value) return std::nullopt;
    if (!value->isObject()) {
        fail(key, "expected an object");
        return std::nullopt;
    }
    // The nested reader extends the place and shares the error string.
    return JsonFields(value->toObject(), place(key), error);
}

std::vector<JsonFields> JsonFields::objects(const char* key) {
    std::vector<JsonFields> members;
    const QJsonArray values = optionalArray(key);
    for (qsizetype i = 0; i < values.size() && !failed(); ++i) {
        const std::string elementPlace = place(key) + "[" + std::to_string(i) + "]";
        if (!values[i].isObject()) {
            // Writes the message itself because fail() would name the list without the index of
            // the element.
            if (error->empty()) *error = elementPlace + ": expected an object";
            break;
        }
        members.emplace_back(values[i].toObject(), elementPlace, error);
    }
    return members;
}

std::vector<std::int64_t> JsonFields::integers(const char* key) {
    std::vector<std::int64_t> numbers;
    for (const QJsonValue& value : array(key)) {
        const auto integer = integerOf(value);
        if (!integer) {
            // One bad element discards the whole list, so no caller works with part of it.
            fail(key, "expected an array of integers");
            return {};
        }
        numbers.push_back(*integer);
    }
    return numbers;
}
