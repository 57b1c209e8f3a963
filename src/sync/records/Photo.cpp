#include "sync/records/Photo.h"

#include "platform/core/Clock.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/RinkStore.h"
#include "sync/records/ViewCounting.h"

Photo::Photo(std::int64_t photoID, std::string title, std::string descr, std::vector<ImageVersion> versions,
             RinkStore* rinkData)
    : photoID(photoID), title(std::move(title)), descr(std::move(descr)), versions(std::move(versions)),
      rinkData(rinkData) {}

std::shared_ptr<const platform::Image> Photo::image(int version) {
    return versionImage(VersionKind::photo, photoID, version, *rinkData, versions, versionCache,
                        [this, version](const std::string& fileName) {
                            rinkData->requestPhotoImage(shared_from_this(), fileName, version);
                        });
}

void Photo::setCachedImage(std::shared_ptr<const platform::Image> image, int version) {
    if (storeVersionImage(*rinkData, versions, versionCache, version, std::move(image))) postImageChanged();
}

void Photo::setDownloadStatus(const DownloadStatus& status, int version) {
    if (storeVersionStatus(*rinkData, versions, versionCache, version, status)) postImageChanged();
}

void Photo::startShowing() {
    std::lock_guard guard(rinkData->storeLock());
    ViewCounting::started(viewCount, cacheExpiration);
}

void Photo::stopShowing() {
    std::lock_guard guard(rinkData->storeLock());
    ViewCounting::stopped(viewCount, cacheExpiration, platform::Clock::now());
}

void Photo::freeMemory(platform::TimeInterval now) {
    bool dropped = false;
    {
        std::lock_guard guard(rinkData->storeLock());
        if (!ViewCounting::isExpired(viewCount, cacheExpiration, now)) return;
        for (VersionCacheEntry& entry : versionCache) {
            dropped = dropped || entry.image;
            entry.image.reset();
        }
    }
    if (dropped) postImageChanged();
}

void Photo::postImageChanged() const {
    postNotification(NotificationName::photoImageChanged, rinkData->notificationSender(),
                     {{"photoID", photoID}});
}
