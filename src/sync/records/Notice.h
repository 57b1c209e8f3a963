/*
 * Carries a notice's ID, day and two texts as const members, so it can be read without a lock, and
 * a change calls for a new object.
 */
#pragma once

#include "platform/core/InstanceCounted.h"
#include "sync/dates/DayCode.h"

#include <cstdint>
#include <string>

// One notice of a rink. Fixed once made.
class Notice final : platform::InstanceCounted<Notice> {
public:
    Notice(std::int64_t noticeID, DayCode date, std::string summary, std::string detail)
        : noticeID(noticeID), date(date), summary(std::move(summary)), detail(std::move(detail)) {}

    const std::int64_t noticeID;
    const DayCode date;
    const std::string summary;
    const std::string detail;
};
