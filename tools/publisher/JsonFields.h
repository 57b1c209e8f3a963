#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Typed reads of the members of one JSON object of a description. The first missing member or wrong
// type sets the shared error, naming the member's place ("rinks[1].venues[0].name"); later reads
// give empty values, so that a reader checks once, at the end.
class JsonFields final {
public:
    JsonFields(QJsonObject object, std::string place, std::string* error);

    // A required member of any type.
    QJsonValue value(const char* key);
    std::string string(const char* key);
    std::string optionalString(const char* key); // "" when missing
    std::int64_t integer(const char* key);
    std::optional<std::int64_t> optionalInteger(const char* key);
    double number(const char* key);
    QJsonArray array(const char* key);
    QJsonArray optionalArray(const char* key); // empty when missing
    std::optional<JsonFields> optionalObject(const char* key);
    // The members of an array of objects, each with its place; an absent array gives none of them.
    std::vector<JsonFields> objects(const char* key);
    // The integers of an array of integers.
    std::vector<std::int64_t> integers(const char* key);

    // Reports a member whose value is wrong in a way only the caller can tell.
    void fail(const char* key, std::string_view problem);
    std::string place(const char* key) const;
    bool failed() const { return !error->empty(); }
    std::string* sharedError() const { return error; }

private:
    std::optional<QJsonValue> member(const char* key, bool required);

    QJsonObject object;
    std::string where;
    std::string* error;
};
