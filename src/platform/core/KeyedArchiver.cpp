/*
 * Converts a Value tree to Qt's CBOR types from the leaves up, wraps it with a format version, and
 * serialises it in one step. Types that CBOR can't tell apart get a private tag around their plain
 * encoding, which is what lets the reader restore them. Arrays, dictionaries and objects recurse
 * through the same encoding function.
 */
#include "platform/core/KeyedArchiver.h"

#include "platform/core/KeyedArchiveFormat.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

namespace platform {

namespace {

QCborValue tagged(KeyedArchiveFormat::Tag tag, const QCborValue& inner) {
    return QCborValue(QCborTag(tag), inner);
}

// std::int64_t and qint64 are different types of the same width.
QCborValue integer(std::int64_t value) {
    return QCborValue(static_cast<qint64>(value));
}

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Declared ahead because encode and encodeEntries call one another.
QCborValue encode(const Value& value);

QCborMap encodeEntries(const Value::Dictionary& entries) {
    QCborMap map;
    for (const auto& [key, entry] : entries)
        map.insert(text(key), encode(entry));
    return map;
}

QCborValue encode(const Value& value) {
    using Tag = KeyedArchiveFormat::Tag;
    switch (value.type()) {
    case Value::Type::null:
        return QCborValue(nullptr);
    case Value::Type::boolean:
        return QCborValue(*value.asBool());
    case Value::Type::int8:
        // Without the tag, an Int8 of 5 and an Int64 of 5 would both be the CBOR integer 5 and
        // come back as Int64. The plain form is left to Int64.
        return tagged(Tag::int8Tag, integer(*value.asInt()));
    case Value::Type::int16:
        return tagged(Tag::int16Tag, integer(*value.asInt()));
    case Value::Type::int32:
        return tagged(Tag::int32Tag, integer(*value.asInt()));
    case Value::Type::int64:
        return integer(*value.asInt());
    case Value::Type::uint32:
        return tagged(Tag::uint32Tag, integer(*value.asInt()));
    case Value::Type::uint64:
        // The cast keeps the bits: 18446744073709551615 is stored as -1, and the reader's opposite
        // cast restores it.
        return tagged(Tag::uint64Tag, integer(static_cast<std::int64_t>(*value.asUInt64())));
    case Value::Type::real:
        return QCborValue(*value.asDouble());
    case Value::Type::string:
        return QCborValue(text(*value.asString()));
    case Value::Type::data: {
        const Data& bytes = *value.asData();
        return QCborValue(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    case Value::Type::date:
        // A date is a double underneath, so the tag is what separates it from a real number.
        return tagged(Tag::dateTag, QCborValue(*value.asDate()));
    case Value::Type::array: {
        QCborArray array;
        for (const Value& element : *value.asArray())
            array.append(encode(element));
        return array;
    }
    case Value::Type::dictionary:
        return encodeEntries(*value.asDictionary());
    case Value::Type::object:
        // The order matters, as the reader takes element 0 as the class name and element 1 as the
        // fields.
        return tagged(Tag::objectTag,
                      QCborArray{text(*value.objectClass()), encodeEntries(*value.objectFields())});
    }
    return QCborValue(nullptr);
}

} // namespace

Data KeyedArchiver::archivedData(const Value& root) {
    // The reader demands exactly these two keys, so adding a third makes it refuse the archive.
    const QCborMap archive{{QStringLiteral("version"), integer(KeyedArchiveFormat::version)},
                           {QStringLiteral("root"), encode(root)}};
    const QByteArray bytes = QCborValue(QCborTag(KeyedArchiveFormat::selfDescribedTag), archive).toCbor();
    return Data(bytes.begin(), bytes.end());
}

} // namespace platform
