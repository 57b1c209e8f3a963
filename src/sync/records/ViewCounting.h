#pragma once

#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <optional>

// The count of views showing a photo or a document, and when its unshown images may be freed.
// The owner's lock guards both fields.
struct ViewCounting {
    // How long an image or PDF that no view shows stays in memory.
    static constexpr platform::TimeInterval cacheLifetime = 1800;

    static void started(std::int64_t& viewCount, std::optional<platform::TimeInterval>& cacheExpiration);
    // The count never drops below 0; at 0 the expiry is set.
    static void stopped(std::int64_t& viewCount, std::optional<platform::TimeInterval>& cacheExpiration,
                        platform::TimeInterval now);
    // Unshown with an expiry not later than now.
    static bool isExpired(std::int64_t viewCount,
                          const std::optional<platform::TimeInterval>& cacheExpiration,
                          platform::TimeInterval now);
};
