/*
 * Parses the bytes as CBOR, checks the outer tag, version and map shape, and then rebuilds the
 * Value tree by recursion. Failure travels upwards as an empty optional: one bad item deep inside
 * ends the decoding and no partial tree is returned. Class names are compared with the caller's
 * set as objects are met, at whatever depth they are nested.
 */
#include "platform/core/KeyedUnarchiver.h"

#include "platform/core/KeyedArchiveFormat.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>

#include <limits>

namespace platform {

namespace {

// The reverse of the archiver's encoding; any item it would not write fails the whole archive.
class Decoder final {
public:
    // Keeps a reference, not a copy, so the set must outlive the decoder.
    explicit Decoder(const KeyedUnarchiver::ClassNames& allowedClasses) : allowedClasses_(allowedClasses) {}

    // An empty optional means failure, whereas an archived null succeeds and gives a null Value;
    // callers must not mix up the two.
    std::optional<Value> decode(const QCborValue& item) const {
        switch (item.type()) {
        case QCborValue::Null:
            return Value();
        case QCborValue::False:
        case QCborValue::True:
            return Value::fromBool(item.toBool());
        case QCborValue::Integer:
            // An untagged integer is an Int64 by the format, however small it is.
            return Value::fromInt64(item.toInteger());
        case QCborValue::Double:
            return Value::fromDouble(item.toDouble());
        case QCborValue::String:
            return Value::fromString(item.toString().toStdString());
        case QCborValue::ByteArray: {
            const QByteArray bytes = item.toByteArray();
            return Value::fromData(Data(bytes.begin(), bytes.end()));
        }
        case QCborValue::Array: {
            Value::Array array;
            for (const QCborValue& element : item.toArray()) {
                auto decoded = decode(element);
                // Giving up here, rather than skipping the element, keeps later elements from
                // moving to a wrong index.
                if (!decoded) return std::nullopt;
                array.push_back(std::move(*decoded));
            }
            return Value::fromArray(std::move(array));
        }
        case QCborValue::Map: {
            auto entries = decodeEntries(item.toMap());
            if (!entries) return std::nullopt;
            return Value::fromDictionary(std::move(*entries));
        }
        default:
            // Untagged kinds without a case above, such as CBOR undefined, are refused here.
            return item.isTag() ? decodeTagged(static_cast<std::uint64_t>(item.tag()), item.taggedValue())
                                : std::nullopt;
        }
    }

private:
    std::optional<Value::Dictionary> decodeEntries(const QCborMap& map) const {
        Value::Dictionary entries;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            // CBOR allows keys of other types, but a dictionary here is keyed by strings.
            if (!it.key().isString()) return std::nullopt;
            auto decoded = decode(it.value());
            // A map read from bytes may repeat a key. The second emplace then reports false, and
            // the archive is refused instead of one value silently winning.
            if (!decoded || !entries.emplace(it.key().toString().toStdString(), std::move(*decoded)).second)
                return std::nullopt;
        }
        return entries;
    }

    // Narrows a stored integer to the width its tag promises, and fails rather than wrapping.
    template <typename T> static std::optional<T> integer(const QCborValue& item) {
        if (!item.isInteger()) return std::nullopt;
        const qint64 value = item.toInteger();
        // Must precede the cast: 200 under the Int8 tag exceeds 127 and is refused, where a bare
        // cast would give -56. Likewise -1 is refused for UInt32.
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            return std::nullopt;
        return static_cast<T>(value);
    }

    std::optional<Value> decodeTagged(std::uint64_t tag, const QCborValue& inner) const {
        using Format = KeyedArchiveFormat;
        switch (tag) {
        case Format::int8Tag:
            if (auto value = integer<std::int8_t>(inner)) return Value::fromInt8(*value);
            return std::nullopt;
        case Format::int16Tag:
            if (auto value = integer<std::int16_t>(inner)) return Value::fromInt16(*value);
            return std::nullopt;
        case Format::int32Tag:
            if (auto value = integer<std::int32_t>(inner)) return Value::fromInt32(*value);
            return std::nullopt;
        case Format::uint32Tag:
            if (auto value = integer<std::uint32_t>(inner)) return Value::fromUInt32(*value);
            return std::nullopt;
        case Format::uint64Tag:
            // No range check here, since a negative number is the valid form of a large UInt64: -1
            // turns back into 18446744073709551615.
            if (!inner.isInteger()) return std::nullopt;
            return Value::fromUInt64(static_cast<std::uint64_t>(inner.toInteger()));
        case Format::dateTag:
            // An integer under the date tag is refused, as the archiver writes dates as doubles.
            if (!inner.isDouble()) return std::nullopt;
            return Value::fromDate(inner.toDouble());
        case Format::objectTag:
            return decodeObject(inner);
        default:
            return std::nullopt;
        }
    }

    std::optional<Value> decodeObject(const QCborValue& inner) const {
        // Qt gives an empty array when the item is not one, so this line is harmless before the
        // isArray test below.
        const QCborArray parts = inner.toArray();
        if (!inner.isArray() || parts.size() != 2 || !parts.at(0).isString() || !parts.at(1).isMap())
            return std::nullopt;
        std::string className = parts.at(0).toString().toStdString();
        // Checked before the fields are decoded, so a refused class costs no further work. Objects
        // nested in the fields pass through this same test.
        if (!allowedClasses_.contains(className)) return std::nullopt;
        auto fields = decodeEntries(parts.at(1).toMap());
        if (!fields) return std::nullopt;
        return Value::object(std::move(className), std::move(*fields));
    }

    const KeyedUnarchiver::ClassNames& allowedClasses_;
};

} // namespace

std::optional<Value> KeyedUnarchiver::unarchive(const Data& archive, const ClassNames& allowedClasses) {
    // This constructor copies the bytes, and the reader works on that copy.
    const QByteArray bytes(reinterpret_cast<const char*>(archive.data()),
                           static_cast<qsizetype>(archive.size()));
    QCborStreamReader reader(bytes);
    const QCborValue top = QCborValue::fromCbor(reader);
    // One complete item and nothing after it.
    if (reader.lastError() != QCborError::NoError || reader.currentOffset() != bytes.size())
        return std::nullopt;
    // Bytes that are well-formed CBOR but lack the outer tag end here.
    if (!top.isTag() || top.tag() != QCborTag(KeyedArchiveFormat::selfDescribedTag)) return std::nullopt;

    const QCborValue contents = top.taggedValue();
    const QCborMap map = contents.toMap();
    // A missing key gives an undefined value, which then fails the isInteger test.
    const QCborValue version = map.value(QStringLiteral("version"));
    // The exact size refuses extra keys and, together with the two lookups, leaves one version and
    // one root.
    if (!contents.isMap() || map.size() != 2 || !version.isInteger() ||
        version.toInteger() != KeyedArchiveFormat::version || !map.contains(QStringLiteral("root")))
        return std::nullopt;
    // The temporary decoder lives until the end of this statement, within the lifetime of the
    // caller's set.
    return Decoder(allowedClasses).decode(map.value(QStringLiteral("root")));
}

} // namespace platform
