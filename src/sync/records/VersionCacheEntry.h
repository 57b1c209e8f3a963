#pragma once

#include "platform/core/Image.h"
#include "sync/records/ValueTypes.h"

#include <memory>

// What is in memory for one image version; the empty entry is (no image, idle).
struct VersionCacheEntry {
    std::shared_ptr<const platform::Image> image;
    DownloadStatus downloadStatus;
};
