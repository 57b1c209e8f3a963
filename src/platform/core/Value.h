#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// One immutable item of a keyed archive: null, a Bool, an integer of a fixed
// width, a double, a string, bytes, a date, an array, a dictionary with string
// keys, or an archived object (a class name with a dictionary of fields).
// The typed readers answer none (or null) for any other type, so that a reader
// of an archive falls back to its default for a missing key or a wrong type.
class Value final {
public:
    enum class Type {
        null,
        boolean,
        int8,
        int16,
        int32,
        int64,
        uint32,
        uint64,
        real,
        string,
        data,
        date,
        array,
        dictionary,
        object,
    };

    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;

    Value(); // null

    static Value fromBool(bool value);
    static Value fromInt8(std::int8_t value);
    static Value fromInt16(std::int16_t value);
    static Value fromInt32(std::int32_t value);
    static Value fromInt64(std::int64_t value);
    static Value fromUInt32(std::uint32_t value);
    static Value fromUInt64(std::uint64_t value);
    static Value fromDouble(double value);
    static Value fromString(std::string value);
    static Value fromData(Data value);
    static Value fromDate(TimeInterval value);
    static Value fromArray(Array value);
    static Value fromDictionary(Dictionary value);
    static Value object(std::string className, Dictionary fields);

    Type type() const;

    std::optional<bool> asBool() const;
    // Any integer type, when the value fits in 64 signed bits.
    std::optional<std::int64_t> asInt() const;
    // Only a value stored as UInt32 (UInt64).
    std::optional<std::uint32_t> asUInt32() const;
    std::optional<std::uint64_t> asUInt64() const;
    // Only a double: neither an integer nor a date.
    std::optional<double> asDouble() const;
    std::optional<TimeInterval> asDate() const;
    const std::string* asString() const;
    const Data* asData() const;
    const Array* asArray() const;
    // Only a dictionary, not the fields of an object.
    const Dictionary* asDictionary() const;

    // The class name and the fields of an archived object, null for every other type.
    const std::string* objectClass() const;
    const Dictionary* objectFields() const;
    // The entry of a dictionary or the field of an object; null when missing.
    const Value* find(std::string_view key) const;

    friend bool operator==(const Value& a, const Value& b);

private:
    struct Date {
        TimeInterval seconds;
    };
    struct Object;

    // In the order of Type.
    using Storage = std::variant<std::monostate, bool, std::int8_t, std::int16_t, std::int32_t, std::int64_t,
                                 std::uint32_t, std::uint64_t, double, std::string, Data, Date,
                                 std::shared_ptr<const Array>, std::shared_ptr<const Dictionary>,
                                 std::shared_ptr<const Object>>;

    explicit Value(Storage storage);

    Storage storage_;
};

} // namespace platform
