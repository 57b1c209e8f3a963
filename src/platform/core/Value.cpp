/*
 * Stores one archive item in a variant whose active alternative is its type. The factories fill a
 * chosen alternative, the typed readers test for it and answer none or null on a mismatch, and
 * type() derives the type from its index. Arrays, dictionaries and objects sit behind shared
 * pointers to const, so copying a Value shares their contents instead of duplicating them.
 * Equality looks through those pointers and compares what they hold.
 */
#include "platform/core/Value.h"

#include <limits>
#include <type_traits>

namespace platform {

struct Value::Object {
    std::string className;
    Dictionary fields;

    // Compares the class name, then the fields, which recurses through Value's own operator== for
    // nested items.
    bool operator==(const Object&) const = default;
};

namespace {

// Tells operator== which alternatives are pointers whose targets must be compared.
template <typename T> struct IsShared : std::false_type {};
template <typename T> struct IsShared<std::shared_ptr<T>> : std::true_type {};

} // namespace

Value::Value() = default;

Value::Value(Storage storage) : storage_(std::move(storage)) {}

Value Value::fromBool(bool value) {
    // Naming the alternative fixes the stored type here instead of leaving it to overload
    // resolution among the many arithmetic alternatives.
    return Value(Storage(std::in_place_type<bool>, value));
}
Value Value::fromInt8(std::int8_t value) {
    return Value(Storage(std::in_place_type<std::int8_t>, value));
}
Value Value::fromInt16(std::int16_t value) {
    return Value(Storage(std::in_place_type<std::int16_t>, value));
}
Value Value::fromInt32(std::int32_t value) {
    return Value(Storage(std::in_place_type<std::int32_t>, value));
}
Value Value::fromInt64(std::int64_t value) {
    return Value(Storage(std::in_place_type<std::int64_t>, value));
}
Value Value::fromUInt32(std::uint32_t value) {
    return Value(Storage(std::in_place_type<std::uint32_t>, value));
}
Value Value::fromUInt64(std::uint64_t value) {
    return Value(Storage(std::in_place_type<std::uint64_t>, value));
}
Value Value::fromDouble(double value) {
    return Value(Storage(std::in_place_type<double>, value));
}
Value Value::fromString(std::string value) {
    return Value(Storage(std::in_place_type<std::string>, std::move(value)));
}
Value Value::fromData(Data value) {
    return Value(Storage(std::in_place_type<Data>, std::move(value)));
}
Value Value::fromDate(TimeInterval value) {
    return Value(Storage(std::in_place_type<Date>, Date{value}));
}
Value Value::fromArray(Array value) {
    return Value(Storage(std::make_shared<const Array>(std::move(value))));
}
Value Value::fromDictionary(Dictionary value) {
    return Value(Storage(std::make_shared<const Dictionary>(std::move(value))));
}
Value Value::object(std::string className, Dictionary fields) {
    return Value(Storage(std::make_shared<const Object>(Object{std::move(className), std::move(fields)})));
}

Value::Type Value::type() const {
    // The cast below holds only while Storage lists its alternatives in the order of Type. This
    // check catches an entry added to one list alone: object is 14, so the variant needs 15
    // alternatives. The next two pin real to index 8 and date to 11, but a swap of, say, int8 and
    // int16 would still compile.
    static_assert(std::variant_size_v<Storage> == static_cast<std::size_t>(Type::object) + 1);
    static_assert(
        std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Type::real), Storage>, double>);
    static_assert(
        std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Type::date), Storage>, Date>);
    return static_cast<Type>(storage_.index());
}

std::optional<bool> Value::asBool() const {
    if (const bool* value = std::get_if<bool>(&storage_)) return *value;
    return std::nullopt;
}

std::optional<std::int64_t> Value::asInt() const {
    return std::visit(
        [](const auto& value) -> std::optional<std::int64_t> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::uint64_t>) {
                // 9223372036854775807 is still returned; 9223372036854775808 gives none instead of
                // turning negative.
                if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    return std::nullopt;
                return static_cast<std::int64_t>(value);
            } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                // Every integer type left here fits without loss. The condition shuts out bool,
                // which is_integral_v counts as an integer, so true is not read as 1.
                return static_cast<std::int64_t>(value);
            } else {
                return std::nullopt;
            }
        },
        storage_);
}

std::optional<std::uint32_t> Value::asUInt32() const {
    if (const auto* value = std::get_if<std::uint32_t>(&storage_)) return *value;
    return std::nullopt;
}

std::optional<std::uint64_t> Value::asUInt64() const {
    if (const auto* value = std::get_if<std::uint64_t>(&storage_)) return *value;
    return std::nullopt;
}

std::optional<double> Value::asDouble() const {
    if (const double* value = std::get_if<double>(&storage_)) return *value;
    return std::nullopt;
}

std::optional<TimeInterval> Value::asDate() const {
    if (const Date* value = std::get_if<Date>(&storage_)) return value->seconds;
    return std::nullopt;
}

const std::string* Value::asString() const {
    // Points into this Value, so it is good only while the Value lives and is not assigned to.
    return std::get_if<std::string>(&storage_);
}

const Data* Value::asData() const {
    return std::get_if<Data>(&storage_);
}

const Value::Array* Value::asArray() const {
    const auto* array = std::get_if<std::shared_ptr<const Array>>(&storage_);
    return array ? array->get() : nullptr;
}

const Value::Dictionary* Value::asDictionary() const {
    const auto* dictionary = std::get_if<std::shared_ptr<const Dictionary>>(&storage_);
    return dictionary ? dictionary->get() : nullptr;
}

const std::string* Value::objectClass() const {
    const auto* object = std::get_if<std::shared_ptr<const Object>>(&storage_);
    return object ? &(*object)->className : nullptr;
}

const Value::Dictionary* Value::objectFields() const {
    const auto* object = std::get_if<std::shared_ptr<const Object>>(&storage_);
    return object ? &(*object)->fields : nullptr;
}

const Value* Value::find(std::string_view key) const {
    // An array or a scalar has no entries, so a lookup in it ends in null just like a missing key.
    const Dictionary* entries = asDictionary() ? asDictionary() : objectFields();
    if (!entries) return nullptr;
    // The transparent std::less<> of Dictionary lets the string_view be looked up without building
    // a std::string.
    const auto found = entries->find(key);
    return found == entries->end() ? nullptr : &found->second;
}

bool operator==(const Value& a, const Value& b) {
    // The stored type counts, not just the number: fromInt32(1) differs from fromInt64(1). Equal
    // indexes also ensure that std::get below finds T and does not throw.
    if (a.storage_.index() != b.storage_.index()) return false;
    return std::visit(
        [&b](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            const T& right = std::get<T>(b.storage_);
            if constexpr (IsShared<T>::value) {
                // Separately built arrays are equal when their elements are. Both pointers must be
                // set, as the factories leave them.
                return *left == *right;
            } else if constexpr (std::is_same_v<T, Value::Date>) {
                return left.seconds == right.seconds;
            } else {
                // Doubles follow the usual floating-point rule, so a NaN is unequal even to
                // itself, and so is a container holding one.
                return left == right;
            }
        },
        a.storage_);
}

} // namespace platform
