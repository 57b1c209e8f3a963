/*
 * Supplies a document's PDF and preview images on demand and tells observers when they change. The
 * PDF is looked for in memory, then on disk, and then requested through the rink's store. The
 * store is held weakly, and its lock guards the cached data; once the store is gone, the methods
 * do nothing or return none. Results come in through the setters, which post docChanged, and the
 * count of views decides when freeMemory may let the data go.
 */
#include "sync/records/Doc.h"

#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "platform/core/Trace.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/RinkStore.h"
#include "sync/records/ViewCounting.h"

#include <fmt/format.h>

Doc::Doc(std::int64_t docID, std::string title, std::string descr, std::int64_t pageCount,
         std::int64_t docFileSize, platform::TimeInterval docFileDate, std::vector<ImageVersion> versions,
         std::weak_ptr<RinkStore> rinkData)
    : rinkData(std::move(rinkData)), docID(docID), title(std::move(title)), descr(std::move(descr)),
      pageCount(pageCount), docFileSize(docFileSize), docFileDate(docFileDate),
      versions(std::move(versions)) {}

std::shared_ptr<const platform::Image> Doc::versionImage(int version) {
    const auto store = rinkData.lock();
    if (!store) return nullptr;
    // The leading :: selects the free function instead of this method. The callback borrows store
    // by reference, so it may run only during this call.
    return ::versionImage(VersionKind::documentPreview, docID, version, *store, versions, versionCache,
                          [this, version, &store](const std::string& fileName) {
                              store->requestDocumentThumbnail(shared_from_this(), fileName, version);
                          });
}

// Null means the PDF is not available yet; setCachedDocument announces it once it is there. The
// lock is released while the file is read, so the cache is checked again before it is filled.
std::shared_ptr<const platform::PdfDocument> Doc::document() {
    const auto store = rinkData.lock();
    if (!store) return nullptr;
    platform::TimeInterval announcedDate = 0;
    std::int64_t announcedSize = 0;
    {
        std::lock_guard guard(store->storeLock());
        if (cachedDocument) return cachedDocument;
        // Date and size are copied under one lock, so the file is compared with a pair that
        // belongs together.
        announcedDate = docFileDate;
        announcedSize = docFileSize;
    }
    const std::string fileName = fmt::format("{}.pdf", docID);
    const std::filesystem::path file = store->rinkSupportFolderURL() / "Documents" / fileName;
    // A file that fails this check, cannot be read or is not a valid PDF falls through to the
    // download.
    if (fileMatches(announcedDate, announcedSize, file)) {
        if (const auto bytes = platform::FileManager::readFile(file)) {
            auto pdf = std::make_shared<const platform::PdfDocument>(*bytes);
            if (pdf->isValid()) {
                std::lock_guard guard(store->storeLock());
                // Another thread may have loaded the file meanwhile. The first object stays, so
                // callers share one PDF.
                if (!cachedDocument) cachedDocument = std::move(pdf);
                return cachedDocument;
            }
        }
    }
    // Only while idle: a failed download stays failed until the next folder upkeep, instead of
    // being asked for again by every redraw that its failure notice causes.
    bool idle = false;
    {
        std::lock_guard guard(store->storeLock());
        idle = docDownloadStatus.isIdle();
    }
    if (idle) store->requestDocument(shared_from_this(), fileName);
    // Read once more, since the PDF may have been set after the first look.
    std::lock_guard guard(store->storeLock());
    return cachedDocument;
}

bool Doc::setCachedDocument(std::shared_ptr<const platform::PdfDocument> document) {
    const auto store = rinkData.lock();
    if (!store) return false;
    {
        std::lock_guard guard(store->storeLock());
        // Compares objects, not contents: setting the same object again, or null over null, posts
        // nothing.
        if (document == cachedDocument) return false;
        cachedDocument = std::move(document);
    }
    // Posted after the lock is released, because an observer may call document(), which takes it.
    postChanged();
    return true;
}

void Doc::setVersionImage(std::shared_ptr<const platform::Image> image, int version) {
    const auto store = rinkData.lock();
    if (store && storeVersionImage(*store, versions, versionCache, version, std::move(image))) postChanged();
}

void Doc::setVersionStatus(const DownloadStatus& status, int version) {
    const auto store = rinkData.lock();
    if (store && storeVersionStatus(*store, versions, versionCache, version, status)) postChanged();
}

std::optional<DownloadStatus> Doc::versionStatus(int version) const {
    const auto store = rinkData.lock();
    if (!store) return std::nullopt;
    return storedVersionStatus(*store, versionCache, version);
}

void Doc::postChanged() const {
    const auto store = rinkData.lock();
    // Observers watch the store, so they need the docID to tell which document changed.
    if (store)
        postNotification(NotificationName::docChanged, store->notificationSender(), {{"docID", docID}});
}

// Needs a matching stopShowing, or the document keeps counting as viewed.
void Doc::startShowing() {
    const auto store = rinkData.lock();
    if (!store) return;
    std::lock_guard guard(store->storeLock());
    ViewCounting::started(viewCount, cacheExpiration);
}

void Doc::stopShowing() {
    const auto store = rinkData.lock();
    if (!store) return;
    std::lock_guard guard(store->storeLock());
    ViewCounting::stopped(viewCount, cacheExpiration, platform::Clock::now());
}

// Lets go of the PDF and the preview images once the views have ended and the expiry has passed; a
// later document() call reads the file again.
void Doc::freeMemory(platform::TimeInterval now) {
    const auto store = rinkData.lock();
    if (!store) return;
    std::string line;
    // The document is destroyed after the lock is released.
    std::shared_ptr<const platform::PdfDocument> released;
    {
        std::lock_guard guard(store->storeLock());
        if (!ViewCounting::isExpired(viewCount, cacheExpiration, now)) return;
        line = fmt::format("free: Doc {} {} {}\n", docID, title, descr);
        released = std::move(cachedDocument);
        // Only the images are released; the entries stay, so versionStatus can still find them.
        for (VersionCacheEntry& entry : versionCache)
            entry.image.reset();
        cacheExpiration.reset();
    }
    platform::trace(line);
}
