#pragma once

#include "platform/core/Image.h"
#include "platform/core/InstanceCounted.h"
#include "platform/core/TimeInterval.h"
#include "sync/records/ImageVersion.h"
#include "sync/records/ValueTypes.h"
#include "sync/records/VersionCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RinkStore;

// A photo of a rink with the image versions the server offers, read from the local cache or
// downloaded on demand. Held by std::shared_ptr; its fields are guarded by the store's lock.
class Photo final : public std::enable_shared_from_this<Photo>, platform::InstanceCounted<Photo> {
public:
    Photo(std::int64_t photoID, std::string title, std::string descr, std::vector<ImageVersion> versions,
          std::weak_ptr<RinkStore> rinkData);

    const std::int64_t photoID;
    std::string title;
    std::string descr;
    const std::vector<ImageVersion> versions;
    // The owning store, not owned: a photo whose store is gone answers none and asks for nothing.
    const std::weak_ptr<RinkStore> rinkData;
    VersionCache versionCache;

    // How many views show the photo, and when its images may be freed once none does; changed
    // only by startShowing and stopShowing.
    std::int64_t viewCount() const;
    std::optional<platform::TimeInterval> cacheExpiration() const;

    // Version n (1...versions.size()), or a version already in memory while n is fetched. Main thread.
    std::shared_ptr<const platform::Image> image(int version);
    // Both store into entry n and post "photo image changed"; a version outside the range is ignored.
    void setCachedImage(std::shared_ptr<const platform::Image> image, int version);
    void setDownloadStatus(const DownloadStatus& status, int version);
    // The state of version n's file; none while nothing was stored for it.
    std::optional<DownloadStatus> downloadStatus(int version) const;

    // A view starts or stops showing the photo. Main thread.
    void startShowing();
    void stopShowing();
    // Drops the images when no view shows the photo and its expiry has passed, and posts
    // "photo image changed" when any was dropped. Main thread.
    void freeMemory(platform::TimeInterval now);

private:
    void postImageChanged(const RinkStore& store) const;

    std::int64_t views = 0;
    std::optional<platform::TimeInterval> expiration;
};
