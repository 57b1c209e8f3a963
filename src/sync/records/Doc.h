#pragma once

#include "platform/core/Image.h"
#include "platform/core/InstanceCounted.h"
#include "platform/core/PdfDocument.h"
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

// A PDF document of a rink with its preview images, read from the local cache or downloaded on
// demand. Held by std::shared_ptr; its fields are guarded by the store's lock.
class Doc final : public std::enable_shared_from_this<Doc>, platform::InstanceCounted<Doc> {
public:
    Doc(std::int64_t docID, std::string title, std::string descr, std::int64_t pageCount,
        std::int64_t docFileSize, platform::TimeInterval docFileDate, std::vector<ImageVersion> versions,
        std::weak_ptr<RinkStore> rinkData);

    // The owning store, not owned: a document whose store is gone answers none and asks for nothing.
    const std::weak_ptr<RinkStore> rinkData;
    const std::int64_t docID;
    std::string title;
    std::string descr;
    std::int64_t pageCount;
    std::int64_t docFileSize;
    platform::TimeInterval docFileDate;
    const std::vector<ImageVersion> versions;
    DownloadStatus docDownloadStatus;
    std::shared_ptr<const platform::PdfDocument> cachedDocument;
    VersionCache versionCache;
    std::int64_t viewCount = 0;
    std::optional<platform::TimeInterval> cacheExpiration;

    // Preview version n (1...versions.size()), or a version already in memory while n is fetched. Main
    // thread.
    std::shared_ptr<const platform::Image> versionImage(int version);
    // The PDF from memory or the cached file; else it is requested (while its status is idle) and
    // the answer is none. Main thread.
    std::shared_ptr<const platform::PdfDocument> document();

    // False, without a post, when it is the cached one already; else stores it and posts "doc changed".
    bool setCachedDocument(std::shared_ptr<const platform::PdfDocument> document);
    // Both store into entry n and post "doc changed"; a version outside the range is ignored.
    void setVersionImage(std::shared_ptr<const platform::Image> image, int version);
    void setVersionStatus(const DownloadStatus& status, int version);
    // The state of preview version n's file; none while nothing was stored for it.
    std::optional<DownloadStatus> versionStatus(int version) const;
    // Posts "doc changed"; nothing once the store is gone.
    void postChanged() const;

    // A view starts or stops showing the document's preview. Main thread.
    void startShowing();
    void stopShowing();
    // Drops the PDF and the preview images when no view shows the document and its expiry has
    // passed; posts nothing. Main thread.
    void freeMemory(platform::TimeInterval now);
};
