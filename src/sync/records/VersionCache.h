#pragma once

#include "platform/core/Image.h"
#include "sync/records/ImageVersion.h"
#include "sync/records/VersionCacheEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RinkStore;

// The in-memory versions of a photo or a document preview: entry n - 1 belongs to version n and
// exists once something was stored for it. Guarded by the owning store's lock.
using VersionCache = std::vector<VersionCacheEntry>;

enum class VersionKind { photo, documentPreview };

// "12-3.jpg" for a photo, "12-3.png" for a document preview.
std::string versionFileName(VersionKind kind, std::int64_t ownerID, int version);

// Whether n names one of the offered versions, 1...versions.size().
bool isOfferedVersion(const std::vector<ImageVersion>& versions, int version);

// Store a received image (with the status idle) or a new status as entry n under the store's lock;
// false, with nothing stored, for a version that is not offered.
bool storeVersionImage(RinkStore& store, const std::vector<ImageVersion>& versions, VersionCache& cache,
                       int version, std::shared_ptr<const platform::Image> image);
bool storeVersionStatus(RinkStore& store, const std::vector<ImageVersion>& versions, VersionCache& cache,
                        int version, const DownloadStatus& status);

// The stored state of version n's file under the store's lock; none while nothing was stored.
std::optional<DownloadStatus> storedVersionStatus(const RinkStore& store, const VersionCache& cache,
                                                  int version);

// The image of version n: from memory, else from the cached file when it matches the announced
// date (within 1.0 s) and size, else a version already in memory (larger ones first) while
// `request` is asked to fetch it (only while its status is idle). None for a version outside
// 1...the number of versions.
std::shared_ptr<const platform::Image> versionImage(VersionKind kind, std::int64_t ownerID, int version,
                                                    RinkStore& store,
                                                    const std::vector<ImageVersion>& versions,
                                                    VersionCache& cache,
                                                    const std::function<void(const std::string&)>& request);
