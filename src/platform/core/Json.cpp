/*
 * Parses JSON text with Qt and then rebuilds the result as a Value tree. The top level must be an
 * object or array; from there the conversion calls itself for nested elements, so the tree is
 * copied depth first and keeps nothing of the Qt document.
 */
#include "platform/core/Json.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

namespace platform {

namespace {

Value fromNumber(const QJsonValue& number) {
    // Qt keeps a number of whole value that fits in 64 bits as a long long.
    const QVariant variant = number.toVariant();
    // The QVariant type, not the spelling, decides: 3.0 arrives as a long long and becomes Int64
    // 3, while 2.5 arrives as a double and takes the line below.
    if (variant.typeId() == QMetaType::LongLong) return Value::fromInt64(variant.toLongLong());
    return Value::fromDouble(number.toDouble());
}

Value fromJson(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return Value::fromBool(value.toBool());
    case QJsonValue::Double:
        return fromNumber(value);
    case QJsonValue::String:
        return Value::fromString(value.toString().toStdString());
    case QJsonValue::Array: {
        Value::Array array;
        for (const QJsonValue& each : value.toArray())
            array.push_back(fromJson(each));
        return Value::fromArray(std::move(array));
    }
    case QJsonValue::Object: {
        Value::Dictionary dictionary;
        const QJsonObject object = value.toObject();
        // A QJsonObject holds one value per key, so emplace does not meet a duplicate here.
        for (auto it = object.begin(); it != object.end(); ++it)
            dictionary.emplace(it.key().toStdString(), fromJson(it.value()));
        return Value::fromDictionary(std::move(dictionary));
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return Value();
}

} // namespace

std::optional<Value> Json::parse(const Data& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(text.data()), qsizetype(text.size())), &error);
    // A syntax error anywhere rejects the whole text; no partial tree is returned.
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    if (document.isObject()) return fromJson(document.object());
    if (document.isArray()) return fromJson(document.array());
    return std::nullopt;
}

} // namespace platform
