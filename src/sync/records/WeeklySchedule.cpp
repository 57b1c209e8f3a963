/*
 * Gives a week's sessions from memory, else from its file, else asks the store to download them.
 * items takes the store's lock for short stretches only and reads and decodes the file between
 * them, so it looks at the cached sessions again before storing its own. A download is requested
 * only while the week's status is idle.
 */
#include "sync/records/WeeklySchedule.h"

#include "platform/core/FileManager.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/local/LocalFiles.h"
#include "sync/records/RinkStore.h"
#include "sync/records/Venue.h"

#include <fmt/printf.h>

WeeklySchedule::WeeklySchedule(std::weak_ptr<Venue> venue, DayCode weekOf, platform::TimeInterval fileDate)
    : venue(std::move(venue)), weekOf(weekOf), fileDate(fileDate) {}

std::string WeeklySchedule::fileName(std::int64_t venueID, DayCode weekOf) {
    // A day code holds the year from bit 16 up, the month in bits 8 to 15 and the day in the low
    // byte: 132710661 gives 2025-01-05.
    return fmt::sprintf("venue-%lld_week-%d-%02d-%02d.b1", static_cast<long long>(venueID), weekOf >> 16,
                        (weekOf >> 8) & 255, weekOf & 255);
}

std::optional<ScheduleItems> WeeklySchedule::items() {
    const auto owner = venue.lock();
    const auto held = owner ? owner->rinkData.lock() : nullptr;
    if (!held) return std::nullopt;
    RinkStore& store = *held;
    platform::TimeInterval announced = 0;
    {
        std::lock_guard guard(store.storeLock());
        if (cachedItems) return cachedItems->items();
        announced = fileDate;
    }
    const std::string name = fileName(owner->venueID, weekOf);
    const std::filesystem::path file = store.rinkSupportFolderURL() / name;
    const auto date = fileModificationDate(file);
    if (date && *date == announced) {
        if (const auto bytes = platform::FileManager::readFile(file)) {
            DataDecoder decoder(*bytes);
            decoder.getDouble(); // the server's date of the file, checked by the download handler
            // decode expects the session count next, so the date must have been consumed. The
            // block gets a weak pointer, since a strong one would form a cycle with cachedItems.
            auto decoded = WeekSessions::decode(decoder, weak_from_this());
            std::lock_guard guard(store.storeLock());
            // Sessions that a download stored meanwhile are newer than the file.
            if (!cachedItems) {
                if (!decoded) {
                    downloadStatus = DownloadStatus::invalidData();
                    return std::nullopt;
                }
                cachedItems = std::move(decoded);
            }
            return cachedItems->items();
        }
    }
    bool idle = false;
    {
        std::lock_guard guard(store.storeLock());
        idle = downloadStatus.isIdle();
    }
    if (idle) store.requestWeeklySchedule(shared_from_this(), name);
    return std::nullopt;
}
