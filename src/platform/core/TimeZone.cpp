/*
 * Answers zone questions through Qt from an IANA name, with a mutex-guarded process-wide override
 * for the default zone.
 */
#include "platform/core/TimeZone.h"

#include <QDateTime>
#include <QTimeZone>
#include <mutex>

namespace platform {

namespace {
std::mutex defaultLock;
std::string defaultName;
} // namespace

TimeZone::TimeZone(std::string ianaName) : ianaName(std::move(ianaName)) {}

TimeZone TimeZone::defaultZone() {
    std::lock_guard guard(defaultLock);
    // An empty override means none is set, so the system's zone is looked up afresh on each call.
    if (!defaultName.empty()) return TimeZone(defaultName);
    return TimeZone(QTimeZone::systemTimeZoneId().toStdString());
}

void TimeZone::setDefaultZone(const std::string& name) {
    std::lock_guard guard(defaultLock);
    defaultName = name;
}

bool TimeZone::isValid() const {
    return QTimeZone(QByteArray::fromStdString(ianaName)).isValid();
}

std::string TimeZone::abbreviation(TimeInterval at) const {
    const QTimeZone zone(QByteArray::fromStdString(ianaName));
    if (!zone.isValid()) return {};
    // The cast drops fractions of a second; 0 becomes 978307200, the start of 2001 in UTC.
    const auto moment = QDateTime::fromSecsSinceEpoch(qint64(at) + unixToReferenceSeconds, QTimeZone::utc());
    return zone.abbreviation(moment).toStdString();
}

} // namespace platform
