/*
 * Converts between seconds since the reference date and local calendar parts, going through Unix
 * seconds and Qt's time zones.
 */
#include "platform/core/Calendar.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

namespace platform {

namespace {
QTimeZone qtZone(const TimeZone& zone) {
    QTimeZone z(QByteArray::fromStdString(zone.name()));
    // A zone name Qt does not know falls back to the system's zone.
    return z.isValid() ? z : QTimeZone::systemTimeZone();
}
} // namespace

DateComponents Calendar::components(TimeInterval time, const TimeZone& zone) {
    const double unixSeconds = time + double(unixToReferenceSeconds);
    // Floor keeps the fraction non-negative before 1970 too: -0.25 gives second -1 and 750000000
    // ns.
    const double whole = std::floor(unixSeconds);
    const auto local = QDateTime::fromSecsSinceEpoch(qint64(whole), qtZone(zone));
    DateComponents parts;
    parts.year = local.date().year();
    parts.month = local.date().month();
    parts.day = local.date().day();
    parts.hour = local.time().hour();
    parts.minute = local.time().minute();
    parts.second = local.time().second();
    parts.nanosecond = long(std::llround((unixSeconds - whole) * 1e9));
    // Rounding can reach a full second; capping it avoids a carry into the other parts.
    if (parts.nanosecond >= 1000000000L) parts.nanosecond = 999999999L;
    // Qt counts Monday as 1 to Sunday as 7, so 7 % 7 gives 0.
    parts.weekday = local.date().dayOfWeek() % 7;
    return parts;
}

TimeInterval Calendar::date(const DateComponents& parts, const TimeZone& zone) {
    const QDateTime local(QDate(parts.year, parts.month, parts.day),
                          QTime(parts.hour, parts.minute, parts.second), qtZone(zone));
    return double(local.toSecsSinceEpoch() - unixToReferenceSeconds);
}

} // namespace platform
