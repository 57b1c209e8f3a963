#include "platform/core/TimeZone.h"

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

} // namespace platform
