/*
 * Finds the image of a requested version in memory or on disk and keeps it in a cache that the
 * caller passes in. versionImage tries memory, then the file, then asks for a download and answers
 * with another version meanwhile. The store functions put an image or a status into the same
 * entries, and that status decides whether a later versionImage call asks again. The cache is
 * touched under the store's lock, which versionImage gives up while it reads the file and calls
 * request.
 */
#include "sync/records/VersionCache.h"

#include "platform/core/FileManager.h"
#include "platform/core/Trace.h"
#include "sync/local/LocalFiles.h"
#include "sync/records/RinkStore.h"

#include <fmt/format.h>

using platform::Image;

namespace {

// Entry n, appending empty entries as needed; n lies in 1...the number of versions.
VersionCacheEntry& versionCacheEntry(VersionCache& cache, int version) {
    // Version 3 is index 2; a cache of one entry grows to three, the new ones without an image and
    // idle. The caller holds the store's lock, and growing can move the entries, so no reference
    // may be kept beyond it.
    const auto index = static_cast<std::size_t>(version - 1);
    if (cache.size() <= index) cache.resize(index + 1);
    return cache[index];
}

const char* folderName(VersionKind kind) {
    return kind == VersionKind::photo ? "Photos" : "Documents";
}

std::shared_ptr<const Image> imageFromFile(const std::filesystem::path& file, const ImageVersion& version) {
    // A file that does not match the announced date and size counts as absent, so versionImage
    // goes on to the request.
    if (!fileMatches(version.fileDate, version.fileSize, file)) return nullptr;
    const auto bytes = platform::FileManager::readFile(file);
    if (!bytes) return nullptr;
    auto image = std::make_shared<const Image>(*bytes);
    return image->isValid() ? image : nullptr;
}

// Looks only at the first `count` entries: larger versions upwards, then smaller ones downwards.
std::shared_ptr<const Image> fallbackImage(VersionKind kind, const VersionCache& cache, std::size_t index,
                                           std::size_t count) {
    count = std::min(count, cache.size());
    for (std::size_t larger = index + 1; larger < count; ++larger)
        if (cache[larger].image) return cache[larger].image;
    // index may lie beyond the entries looked at, hence the min. With index 1 of four entries the
    // order is 2, 3, 0.
    for (std::size_t smaller = std::min(index, count); smaller-- > 0;) {
        if (!cache[smaller].image) continue;
        if (kind == VersionKind::documentPreview) platform::trace("scaling up a smaller image\n");
        return cache[smaller].image;
    }
    return nullptr;
}

} // namespace

std::string versionFileName(VersionKind kind, std::int64_t ownerID, int version) {
    return fmt::format("{}-{}.{}", ownerID, version, kind == VersionKind::photo ? "jpg" : "png");
}

bool isOfferedVersion(const std::vector<ImageVersion>& versions, int version) {
    return version >= 1 && static_cast<std::size_t>(version) <= versions.size();
}

bool storeVersionImage(RinkStore& store, const std::vector<ImageVersion>& versions, VersionCache& cache,
                       int version, std::shared_ptr<const Image> image) {
    if (!isOfferedVersion(versions, version)) return false;
    std::lock_guard guard(store.storeLock());
    // The whole entry is replaced, so an earlier failure status goes with the old image.
    versionCacheEntry(cache, version) = {std::move(image), DownloadStatus::idle()};
    return true;
}

bool storeVersionStatus(RinkStore& store, const std::vector<ImageVersion>& versions, VersionCache& cache,
                        int version, const DownloadStatus& status) {
    if (!isOfferedVersion(versions, version)) return false;
    std::lock_guard guard(store.storeLock());
    versionCacheEntry(cache, version).downloadStatus = status;
    return true;
}

std::optional<DownloadStatus> storedVersionStatus(const RinkStore& store, const VersionCache& cache,
                                                  int version) {
    if (version < 1) return std::nullopt;
    std::lock_guard guard(store.storeLock());
    if (std::size_t(version) > cache.size()) return std::nullopt;
    return cache[std::size_t(version) - 1].downloadStatus;
}

std::shared_ptr<const Image> versionImage(VersionKind kind, std::int64_t ownerID, int version,
                                          RinkStore& store, const std::vector<ImageVersion>& versions,
                                          VersionCache& cache,
                                          const std::function<void(const std::string&)>& request) {
    if (!isOfferedVersion(versions, version)) return nullptr;
    const auto index = static_cast<std::size_t>(version - 1);
    std::size_t entriesAtStart = 0;
    {
        std::lock_guard guard(store.storeLock());
        if (index < cache.size() && cache[index].image) return cache[index].image;
        // Only entries present now can serve as the fallback below; one appended later in this
        // call is ignored.
        entriesAtStart = cache.size();
    }
    const std::string fileName = versionFileName(kind, ownerID, version);
    if (auto image =
            imageFromFile(store.rinkSupportFolderURL() / folderName(kind) / fileName, versions[index])) {
        std::lock_guard guard(store.storeLock());
        versionCacheEntry(cache, version) = {image, DownloadStatus::idle()};
        return image;
    }
    bool idle = false;
    {
        std::lock_guard guard(store.storeLock());
        // A version with no entry yet counts as idle. Another status, such as requested or a
        // failure, holds back a further request.
        idle = index >= cache.size() || cache[index].downloadStatus.isIdle();
    }
    if (idle) request(fileName);
    std::lock_guard guard(store.storeLock());
    return fallbackImage(kind, cache, index, entriesAtStart);
}
