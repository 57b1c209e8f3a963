/*
 * Keeps a view count with an expiry time: showing clears the expiry, the last stop sets it, and
 * isExpired compares it with a given time.
 */
#include "sync/records/ViewCounting.h"

void ViewCounting::started(std::int64_t& viewCount, std::optional<platform::TimeInterval>& cacheExpiration) {
    ++viewCount;
    cacheExpiration.reset();
}

void ViewCounting::stopped(std::int64_t& viewCount, std::optional<platform::TimeInterval>& cacheExpiration,
                           platform::TimeInterval now) {
    if (--viewCount > 0) return;
    // An extra stop takes the count to -1; this brings it back to 0.
    viewCount = 0;
    cacheExpiration = now + cacheLifetime;
}

bool ViewCounting::isExpired(std::int64_t viewCount,
                             const std::optional<platform::TimeInterval>& cacheExpiration,
                             platform::TimeInterval now) {
    return viewCount == 0 && cacheExpiration && *cacheExpiration <= now;
}
