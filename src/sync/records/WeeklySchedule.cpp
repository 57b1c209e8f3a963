#include "sync/records/WeeklySchedule.h"

#include "platform/core/FileManager.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/local/LocalFiles.h"
#include "sync/records/RinkStore.h"
#include "sync/records/Venue.h"

#include <fmt/printf.h>

namespace {

// Kind, weekday, start and length take six bytes, each of the two texts at least one.
constexpr std::int64_t smallestSessionSize = 8;

} // namespace

WeeklySchedule::WeeklySchedule(std::weak_ptr<Venue> venue, DayCode weekOf, platform::TimeInterval fileDate)
    : venue(std::move(venue)), weekOf(weekOf), fileDate(fileDate) {}

std::string WeeklySchedule::fileName(std::int64_t venueID, DayCode weekOf) {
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
        if (cachedItems) return cachedItems;
        announced = fileDate;
    }
    const std::string name = fileName(owner->venueID, weekOf);
    const std::filesystem::path file = store.rinkSupportFolderURL() / name;
    const auto date = fileModificationDate(file);
    if (date && *date == announced) {
        if (const auto bytes = platform::FileManager::readFile(file)) {
            DataDecoder decoder(*bytes);
            decoder.getDouble(); // the server's date of the file, checked by the download handler
            auto decoded = decodeItems(decoder, weak_from_this());
            std::lock_guard guard(store.storeLock());
            // Sessions that a download stored meanwhile are newer than the file.
            if (!cachedItems) {
                if (!decoded) {
                    downloadStatus = DownloadStatus::invalidData();
                    return std::nullopt;
                }
                cachedItems = std::move(decoded);
            }
            return cachedItems;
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

std::optional<ScheduleItems> WeeklySchedule::decodeItems(DataDecoder& decoder,
                                                         const std::weak_ptr<const WeeklySchedule>& owner) {
    const std::int64_t count = decoder.getInt();
    const std::int64_t remaining = decoder.byteCount() - decoder.bufferIndex();
    if (decoder.failed() || count < 0 || count > remaining / smallestSessionSize) return std::nullopt;
    // The week's sessions lie in one block; each item shares it, so that it keeps its identity
    // for as long as anyone holds it without an allocation of its own.
    auto sessions = std::make_shared<std::vector<ScheduleItem>>();
    sessions->reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const auto kind = sessionKindFromRaw(decoder.getInt8());
        const std::int64_t day = decoder.getInt8();
        const std::int64_t time = decoder.getInt16();
        const std::int64_t duration = decoder.getInt16();
        std::string subtitle = decoder.getString();
        std::string note = decoder.getString();
        if (decoder.failed() || !kind || day < 0 || day > 6) return std::nullopt;
        sessions->emplace_back(*kind, day, time, duration, std::move(subtitle), std::move(note), owner);
    }
    ScheduleItems items;
    items.reserve(sessions->size());
    for (const ScheduleItem& session : *sessions)
        items.emplace_back(sessions, &session);
    return items;
}
