/*
 * Hands out a photo's image versions, stores what arrives for them and frees them once the photo
 * has gone unseen long enough. The methods first turn the weak store reference into a strong one;
 * without a store the setters do nothing and the image and status queries answer none. The view
 * count and expiry decide together whether freeMemory may empty the cache, so both are read and
 * changed under one hold of the store's lock.
 */
#include "sync/records/Photo.h"

#include "platform/core/Clock.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/RinkStore.h"
#include "sync/records/ViewCounting.h"

namespace {

// A copy of the field, taken under the store's lock while the store lives.
template <typename Field> Field readLocked(const std::weak_ptr<RinkStore>& rinkData, const Field& field) {
    // The strong reference is declared before the guard, so the guard unlocks first and the mutex
    // can't go away with the store while it is held. The result is copied before either is
    // destroyed.
    const auto store = rinkData.lock();
    if (!store) return field;
    std::lock_guard guard(store->storeLock());
    return field;
}

} // namespace

Photo::Photo(std::int64_t photoID, std::string title, std::string descr, std::vector<ImageVersion> versions,
             std::weak_ptr<RinkStore> rinkData)
    : photoID(photoID), title(std::move(title)), descr(std::move(descr)), versions(std::move(versions)),
      rinkData(std::move(rinkData)) {}

std::shared_ptr<const platform::Image> Photo::image(int version) {
    const auto store = rinkData.lock();
    if (!store) return nullptr;
    return versionImage(VersionKind::photo, photoID, version, *store, versions, versionCache,
                        [this, version, &store](const std::string& fileName) {
                            // The callback captures store by reference, so it must run before
                            // image returns. shared_from_this throws std::bad_weak_ptr unless a
                            // shared_ptr holds the photo.
                            store->requestPhotoImage(shared_from_this(), fileName, version);
                        });
}

void Photo::setCachedImage(std::shared_ptr<const platform::Image> image, int version) {
    const auto store = rinkData.lock();
    if (store && storeVersionImage(*store, versions, versionCache, version, std::move(image)))
        postImageChanged(*store);
}

void Photo::setDownloadStatus(const DownloadStatus& status, int version) {
    const auto store = rinkData.lock();
    if (store && storeVersionStatus(*store, versions, versionCache, version, status))
        postImageChanged(*store);
}

std::optional<DownloadStatus> Photo::downloadStatus(int version) const {
    const auto store = rinkData.lock();
    if (!store) return std::nullopt;
    return storedVersionStatus(*store, versionCache, version);
}

std::int64_t Photo::viewCount() const {
    return readLocked(rinkData, views);
}

std::optional<platform::TimeInterval> Photo::cacheExpiration() const {
    return readLocked(rinkData, expiration);
}

void Photo::startShowing() {
    const auto store = rinkData.lock();
    if (!store) return;
    std::lock_guard guard(store->storeLock());
    ViewCounting::started(views, expiration);
}

void Photo::stopShowing() {
    const auto store = rinkData.lock();
    if (!store) return;
    std::lock_guard guard(store->storeLock());
    ViewCounting::stopped(views, expiration, platform::Clock::now());
}

void Photo::freeMemory(platform::TimeInterval now) {
    const auto store = rinkData.lock();
    if (!store) return;
    bool dropped = false;
    {
        std::lock_guard guard(store->storeLock());
        // The photo is left alone, without a post, while this test fails.
        if (!ViewCounting::isExpired(views, expiration, now)) return;
        for (VersionCacheEntry& entry : versionCache) {
            dropped = dropped || entry.image;
            entry.image.reset();
        }
    }
    // The post waits until the block above has released the lock. One post covers the whole cache:
    // with two images dropped, observers still hear once.
    if (dropped) postImageChanged(*store);
}

// The post names the photo but not the version, so an observer can't tell from it which entry
// changed.
void Photo::postImageChanged(const RinkStore& store) const {
    postNotification(NotificationName::photoImageChanged, store.notificationSender(), {{"photoID", photoID}});
}
