/*
 * Converts a rink's store to and from an archived Value object, field by field, under string keys
 * that encode and decode must spell alike. Decoding is lenient: small converters turn a missing
 * key or a value of the wrong type into 0, false, nothing or an empty list, so only an absent or
 * different class name yields no store. Caches, read flags and the media folder names are not
 * archived, so a decoded store starts without them. The refresh state travels as one struct,
 * separately from the fields guarded by the store's lock.
 */
#include "sync/rink/RinkData.h"

#include <limits>

using platform::Value;

namespace {

std::optional<platform::TimeInterval> dateOf(const Value* value) {
    return value ? value->asDate() : std::nullopt;
}

bool boolOf(const Value* value) {
    return value && value->asBool().value_or(false);
}

std::int64_t integerOf(const Value* value) {
    return value ? value->asInt().value_or(0) : 0;
}

// Takes an unsigned 32-bit value as it is, and a general integer only when it lies between 0 and
// 4294967295; anything else gives 0. Without the range test the conversion to 32 bits would wrap,
// and 4294967297 would pass as day code 1.
DayCode dayCodeOf(const Value* value) {
    if (!value) return 0;
    if (const auto code = value->asUInt32()) return *code;
    const auto integer = value->asInt();
    if (!integer || *integer < 0 || *integer > std::numeric_limits<std::uint32_t>::max()) return 0;
    return DayCode(*integer);
}

// Empty unless every element is an integer.
std::vector<std::int64_t> integersOf(const Value* value) {
    const Value::Array* array = value ? value->asArray() : nullptr;
    if (!array) return {};
    std::vector<std::int64_t> integers;
    for (const Value& element : *array) {
        const auto integer = element.asInt();
        if (!integer) return {};
        integers.push_back(*integer);
    }
    return integers;
}

// An unset date becomes a default Value, so its key is written to the archive all the same.
Value dateValue(std::optional<platform::TimeInterval> date) {
    return date ? Value::fromDate(*date) : Value();
}

Value integersValue(const std::vector<std::int64_t>& integers) {
    Value::Array array;
    for (const std::int64_t integer : integers)
        array.push_back(Value::fromInt64(integer));
    return Value::fromArray(std::move(array));
}

} // namespace

std::shared_ptr<RinkData> RinkData::decode(const Value& archive) {
    const std::string* className = archive.objectClass();
    if (!className || *className != archiveClassName) return nullptr;
    const auto field = [&](const char* key) { return archive.find(key); };

    // The constructor is private, which rules out std::make_shared here. The ID is a const member
    // and has to be passed now; a missing one gives 0.
    std::shared_ptr<RinkData> rink(new RinkData(integerOf(field("rinkID"))));
    const DayCode first = dayCodeOf(field("firstWeek"));
    const DayCode last = dayCodeOf(field("lastWeek"));
    // A saved range that is no range of weeks gives the current week, as for a new store.
    const DayCode thisWeek = weekStart(currentDayCode());
    // The test comes before the clamp because clampedWeeks expects a range in order. An archive
    // last saved long ago still gives a usable range: if both weeks lie five weeks back, the
    // result runs from last week to this week.
    const WeekRange weeks =
        isWeekRange(first, last) ? clampedWeeks(first, last) : WeekRange{thisWeek, thisWeek};

    RefreshState refresh;
    // A stored number that matches no known error code is read as noError.
    refresh.errorCode = errorCodeFromRaw(integerOf(field("errorCode"))).value_or(ErrorCode::noError);
    refresh.mismatchError = boolOf(field("mismatchError"));
    refresh.prevMismatchError = boolOf(field("prevMismatchError"));
    refresh.lastRefreshTimeStamp = dateOf(field("lastRefreshTimeStamp"));
    refresh.errorTimeStamp = dateOf(field("errorTimeStamp"));
    if (const Value* log = field("errorLog"); log && log->asString()) refresh.errorLog = *log->asString();
    rink->restoreRefreshState(std::move(refresh));

    std::lock_guard guard(rink->storeLock());
    rink->firstWeek_ = weeks.first;
    rink->lastWeek_ = weeks.last;
    rink->mainFileDate_ = dateOf(field("mainFileDate"));
    rink->noticesFileDate_ = dateOf(field("noticesFileDate"));
    rink->photosFileDate_ = dateOf(field("photosFileDate"));
    rink->docsFileDate_ = dateOf(field("docsFileDate"));
    rink->dismissedNotices_ = integersOf(field("dismissedNotices"));
    rink->lastViewed_ = dateOf(field("lastViewed"));
    rink->chimeVenueID_ = integerOf(field("chimeVenueID"));
    rink->weeklyVenueID_ = integerOf(field("weeklyVenueID"));
    rink->dailyVenueIDs_ = integersOf(field("dailyVenueIDs"));
    return rink;
}

Value RinkData::encode() const {
    // The refresh state is copied out first; the remaining fields are then read under a single
    // lock, which is held until the whole object is built, so they all belong to the same moment.
    const RefreshState refresh = refreshState();
    std::lock_guard guard(storeLock());
    return Value::object(archiveClassName,
                         {
                             {"rinkID", Value::fromInt64(rinkID)},
                             {"firstWeek", Value::fromUInt32(firstWeek_)},
                             {"lastWeek", Value::fromUInt32(lastWeek_)},
                             {"mainFileDate", dateValue(mainFileDate_)},
                             {"noticesFileDate", dateValue(noticesFileDate_)},
                             {"photosFileDate", dateValue(photosFileDate_)},
                             {"docsFileDate", dateValue(docsFileDate_)},
                             {"dismissedNotices", integersValue(dismissedNotices_)},
                             {"errorCode", Value::fromInt64(std::int64_t(refresh.errorCode))},
                             {"mismatchError", Value::fromBool(refresh.mismatchError)},
                             {"prevMismatchError", Value::fromBool(refresh.prevMismatchError)},
                             {"errorLog", Value::fromString(refresh.errorLog)},
                             {"lastRefreshTimeStamp", dateValue(refresh.lastRefreshTimeStamp)},
                             {"errorTimeStamp", dateValue(refresh.errorTimeStamp)},
                             {"lastViewed", dateValue(lastViewed_)},
                             {"chimeVenueID", Value::fromInt64(chimeVenueID_)},
                             {"weeklyVenueID", Value::fromInt64(weeklyVenueID_)},
                             {"dailyVenueIDs", integersValue(dailyVenueIDs_)},
                         });
}
