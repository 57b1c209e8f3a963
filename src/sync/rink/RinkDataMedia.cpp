/*
 * Fetches photo images, document thumbnails and PDFs from the server and keeps the files and
 * in-memory copies in step with the announced records. An image request is packed into an
 * ImageOwner, goes through requestMedia and ends in handleImage; a document takes the same
 * download path but is finished in handleDocument on the main thread. The two sync methods start
 * from the current lists instead: they reset failed downloads, drop outdated copies from memory
 * and delete files no record claims. Download status read or written directly here is guarded by
 * storeLock, and change messages go out after it is released.
 */
#include "sync/rink/RinkData.h"

#include "platform/core/FileManager.h"
#include "platform/core/Image.h"
#include "platform/core/MainThread.h"
#include "platform/core/PdfDocument.h"
#include "platform/core/Trace.h"
#include "platform/core/Url.h"
#include "sync/files/ServerUrl.h"
#include "sync/files/VenueFileName.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/Doc.h"
#include "sync/records/Photo.h"
#include "sync/records/VersionCache.h"
#include "sync/rink/MainThreadHandle.h"

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* photosFolderName = "Photos";
constexpr const char* documentsFolderName = "Documents";

// syncVersions and syncDocumentFiles put a status in one of these states back to idle, so a state
// added here would be cleared by a sync as well.
bool isFailure(const DownloadStatus& status) {
    return status.state == DownloadStatus::State::invalidResponse ||
           status.state == DownloadStatus::State::noResponse ||
           status.state == DownloadStatus::State::invalidData;
}

// A cached file that exists with another date or size than announced.
bool isStale(const fs::path& file, platform::TimeInterval date, std::int64_t size) {
    // A missing file gives no date and size and is not stale, so a sync does not drop an image
    // just because its file is gone. Both values must match: a file of 4800 bytes with the right
    // date is stale when 5000 were announced.
    const auto found = fileDateAndSize(file);
    return found && (found->date != date || found->size != std::uint64_t(size));
}

// Removes the files of the folder with the extension whose ID no record has: the ID is the whole
// name without the extension, or (for versions) the part before its first "-".
void removeUnknownFiles(const fs::path& folder, std::string_view extension, bool versionFiles,
                        const std::function<bool(std::int64_t)>& isKnown) {
    const auto entries = platform::FileManager::contentsOfDirectory(folder);
    if (!entries) return;
    for (const auto& entry : *entries) {
        if (entry.isDirectory) continue;
        const PathExtension parts = splitPathExtension(entry.name);
        if (parts.extension != extension) continue;
        std::string_view id = parts.base;
        // For "12-3.jpg" the base is "12-3" and the ID "12". Without a "-" find returns npos and
        // substr keeps the whole name.
        if (versionFiles) id = id.substr(0, id.find('-'));
        const auto ownerID = parseDecimalDigits(id);
        // A name that yields no number is left alone, since nothing ties it to a record that could
        // be missing.
        if (!ownerID || isKnown(*ownerID)) continue;
        const fs::path file = folder / entry.name;
        platform::trace("removing file: " + file.string() + "\n");
        platform::FileManager::removeItem(file);
    }
}

} // namespace

// What the shared image code needs of a photo or a document, so that one path serves both. It is
// filled by position, so the order of the fields must match the braced lists below. The versions
// are a copy taken when the owner is built, so a download is judged by what was announced when it
// was requested.
struct RinkData::ImageOwner {
    VersionKind kind;
    std::int64_t ownerID;
    std::vector<ImageVersion> versions;
    // The owner's cache, guarded by the store's lock; the setters keep the owner alive.
    VersionCache* cache;
    // The sync methods leave this null, so syncVersions must not call it; only handleImage does.
    std::function<void(std::shared_ptr<const platform::Image>, int)> setImage;
    std::function<void(const DownloadStatus&, int)> setStatus;
    std::string serverFolder;
    const char* localFolder;
    const char* description;
};

void RinkData::requestPhotoImage(const std::shared_ptr<Photo>& photo, const std::string& fileName,
                                 int version) {
    requestImage({VersionKind::photo, photo->photoID, photo->versions, &photo->versionCache,
                  [photo](auto image, int n) { photo->setCachedImage(std::move(image), n); },
                  [photo](const DownloadStatus& status, int n) { photo->setDownloadStatus(status, n); },
                  photosFolder(), photosFolderName, "photo"},
                 fileName, version);
}

void RinkData::requestDocumentThumbnail(const std::shared_ptr<Doc>& doc, const std::string& fileName,
                                        int version) {
    requestImage({VersionKind::documentPreview, doc->docID, doc->versions, &doc->versionCache,
                  [doc](auto image, int n) { doc->setVersionImage(std::move(image), n); },
                  [doc](const DownloadStatus& status, int n) { doc->setVersionStatus(status, n); },
                  documentsFolder(), documentsFolderName, "document thumbnail"},
                 fileName, version);
}

void RinkData::requestImage(ImageOwner owner, const std::string& fileName, int version) {
    // The two callbacks outlive this call and need the same data, so they share one constant owner
    // instead of each copying the versions and setters.
    auto shared = std::make_shared<const ImageOwner>(std::move(owner));
    requestMedia(
        shared->serverFolder, fileName,
        [shared, version](const DownloadStatus& status) { shared->setStatus(status, version); },
        [this, shared, fileName, version](const platform::Data& body, const std::string& url) {
            platform::trace(fmt::format("received file: {}  {} bytes\n", url, body.size()));
            handleImage(*shared, body, fileName, version);
        });
}

void RinkData::requestDocument(const std::shared_ptr<Doc>& shown, const std::string& fileName) {
    // The completions are let go on the session's thread, maybe after the document list that held
    // the document was replaced; the document and its PDF still go on the main thread.
    const auto doc = mainThreadHandle(shown);
    // The status is written under the lock, but the change is posted after the inner block has
    // released it.
    const auto setStatus = [this, doc](const DownloadStatus& status) {
        {
            std::lock_guard guard(storeLock());
            doc->docDownloadStatus = status;
        }
        doc->postChanged();
    };
    requestMedia(documentsFolder(), fileName, setStatus,
                 [this, doc, fileName](const platform::Data& body, const std::string&) {
                     handleDocument(doc, body, fileName);
                 });
}

void RinkData::requestMedia(const std::string& serverFolder, const std::string& fileName,
                            const std::function<void(const DownloadStatus&)>& setStatus,
                            std::function<void(const platform::Data&, const std::string&)> handler) {
    // Without a folder or a server location nothing is requested and the status stays as it was,
    // so a later call can try again.
    if (serverFolder.empty()) return;
    const auto location = serverLocation();
    if (!location) return;
    // Folder names come from the server: each segment is encoded, "." and ".." are refused.
    const auto folderURL = appendingServerPath(location->serverUrl, serverFolder);
    const auto url = folderURL ? platform::Url::appendingPathComponent(*folderURL, fileName) : std::nullopt;
    if (!url) {
        // An address that cannot be built counts as a failed download, so the item does not look
        // requested; a sync later turns this state back to idle through isFailure.
        setStatus(DownloadStatus::noResponse("Invalid URL"));
        refuseRequest(location->serverUrl + "/" + serverFolder + "/" + fileName);
        return;
    }
    // The response callback owns its copies of the URL, setStatus and handler because it may run
    // after this function has returned. The last callback borrows setStatus by reference, so it
    // may run only while this call is still active.
    fetch(
        *url,
        [this, url = *url, setStatus, handler = std::move(handler)](const Response& response) {
            handleDownloadResponse(
                response, url, [&](const platform::Data& body) { handler(body, url); }, setStatus);
        },
        [&] { setStatus(DownloadStatus::requested()); });
}

void RinkData::handleImage(const ImageOwner& owner, const platform::Data& body, const std::string& fileName,
                           int version) {
    // This check must come before the index version - 1 below, which has no range check of its
    // own: version 3 reads versions[2].
    if (!isOfferedVersion(owner.versions, version)) return;
    auto image = std::make_shared<const platform::Image>(body);
    // The data is judged first, so a body that is no image neither replaces the cached image nor
    // reaches the disk.
    if (!image->isValid()) {
        owner.setStatus(DownloadStatus::invalidData(), version);
        logError(ErrorCode::invalidData, fmt::format("Invalid data for {} {}", owner.description, fileName));
        return;
    }
    owner.setImage(std::move(image), version);
    const ImageVersion& announced = owner.versions[std::size_t(version - 1)];
    // The announced date, not the time of arrival, goes with the file, because isStale later
    // compares the file's date with the announced one. The body is saved as received rather than
    // encoded again, so its size can be compared too.
    saveFile(body, fileName, supportFolder / owner.localFolder, announced.fileDate);
    // A wrong size does not reject the image: it is shown and saved, and the mismatch is only
    // recorded. If 5000 bytes were announced and 4800 came, the next sync finds the saved file
    // stale and drops the image from memory.
    checkReceivedSize(fileName, body.size(), announced.fileSize);
}

void RinkData::handleDocument(const std::shared_ptr<Doc>& doc, const platform::Data& body,
                              const std::string& fileName) {
    // The platform's PDF objects are made and released on the main thread only, so the body is
    // judged there; the status stays "requested" meanwhile, which keeps views from asking again.
    platform::MainThread::post([this, keep = notificationSender(), doc, body, fileName] {
        // The task can run after the store was stopped, so this is asked before any state or file
        // is touched. The body and file name are copies, since the caller's references may be gone
        // by now.
        if (isStopped()) return;
        auto pdf = std::make_shared<const platform::PdfDocument>(body);
        // A body that is no PDF leaves the cached document and the file as they were. Only the
        // status changes, and a later sync sets it back to idle.
        if (!pdf->isValid()) {
            {
                std::lock_guard guard(storeLock());
                doc->docDownloadStatus = DownloadStatus::invalidData();
            }
            doc->postChanged();
            logError(ErrorCode::invalidData, "Invalid data for document " + fileName);
            return;
        }
        // Date and size are those the document has when the body is handled, not when it was
        // requested. They are copied out so that this task does not hold the lock while the file
        // is written.
        platform::TimeInterval date = 0;
        std::int64_t size = 0;
        {
            std::lock_guard guard(storeLock());
            date = doc->docFileDate;
            size = doc->docFileSize;
        }
        saveFile(body, fileName, supportFolder / documentsFolderName, date);
        checkReceivedSize(fileName, body.size(), size);
        // The PDF is handed over before the status turns idle and the change is posted, so a view
        // that looks again then finds the document.
        doc->setCachedDocument(std::move(pdf));
        {
            std::lock_guard guard(storeLock());
            doc->docDownloadStatus = DownloadStatus::idle();
        }
        doc->postChanged();
    });
}

// Takes the list by value, so the caller must move its references in. On the main thread the early
// return is enough, because the parameter is destroyed there. Elsewhere the empty task carries the
// list over and destroys it together with itself.
void RinkData::releaseOnMainThread(Docs docs) {
    if (docs.empty() || platform::MainThread::isCurrent()) return;
    // Their PDFs go with the last reference, which the main thread then holds.
    platform::MainThread::post([docs = std::move(docs)] {});
}

void RinkData::checkReceivedSize(const std::string& fileName, std::size_t received, std::int64_t announced) {
    if (std::int64_t(received) == announced) return;
    platform::trace(fmt::format("size mismatch for {} - {}\n    fileSize      = {}\n    expectedSize  = {}\n",
                                fileName, name(), received, announced));
    recordMismatch();
}

// Compares the versions of one photo or document with their files on disk and returns whether the
// caller has to post a change. A version being downloaded is left alone, a failed one only becomes
// idle, and for the rest a stale file costs the cached image. The file itself is not touched.
bool RinkData::syncVersions(const ImageOwner& owner) {
    bool changed = false;
    for (int n = 1; n <= int(owner.versions.size()); ++n) {
        std::optional<DownloadStatus> status;
        {
            std::lock_guard guard(storeLock());
            // The cache may be shorter than the list of versions; a version without an entry has
            // no status and goes straight to the file check.
            if (std::size_t(n) <= owner.cache->size())
                status = (*owner.cache)[std::size_t(n - 1)].downloadStatus;
        }
        // The running download will bring a new image and file, and a reset here would let the
        // same version be requested twice.
        if (status && status->state == DownloadStatus::State::requested) continue;
        if (status && isFailure(*status)) {
            owner.setStatus(DownloadStatus::idle(), n);
            changed = true;
            continue;
        }
        const ImageVersion& announced = owner.versions[std::size_t(n - 1)];
        const fs::path file =
            supportFolder / owner.localFolder / versionFileName(owner.kind, owner.ownerID, n);
        if (!isStale(file, announced.fileDate, announced.fileSize)) continue;
        // Declared outside the locked block so that the image, if this was its last reference, is
        // destroyed after the lock is released.
        std::shared_ptr<const platform::Image> dropped;
        {
            std::lock_guard guard(storeLock());
            if (std::size_t(n) <= owner.cache->size())
                dropped = std::move((*owner.cache)[std::size_t(n - 1)].image);
        }
        // Also set when no image was in memory, so a stale file alone makes the caller post a
        // change. For PDFs syncDocumentFiles is stricter and reports only a copy it really
        // dropped.
        changed = true;
    }
    return changed;
}

void RinkData::syncPhotoFiles() {
    // If the cached collection file is outdated or unreadable, this ends in a download request,
    // and the list can still be missing afterwards.
    if (!photosFileRead()) readPhotoCollectionFile();
    const auto photos = photoListCache();
    // Without a list every file would look unknown.
    if (!photos) return;
    for (const auto& photo : *photos) {
        if (photo->versions.empty()) continue;
        const ImageOwner owner{
            VersionKind::photo,
            photo->photoID,
            photo->versions,
            &photo->versionCache,
            nullptr,
            [photo](const DownloadStatus& status, int n) { photo->setDownloadStatus(status, n); },
            {},
            photosFolderName,
            "photo"};
        if (syncVersions(owner))
            postNotification(NotificationName::photoImageChanged, notificationSender(),
                             {{"photoID", photo->photoID}});
    }
    // When photo 12 has left the list, photoForID finds nothing and files such as "12-1.jpg" and
    // "12-2.jpg" are removed.
    removeUnknownFiles(supportFolder / photosFolderName, "jpg", true,
                       [this](std::int64_t id) { return photoForID(id) != nullptr; });
}

void RinkData::syncDocumentFiles() {
    if (!docsFileRead()) readDocCollectionFile();
    const auto docs = documentListCache();
    // Without a list every file would look unknown.
    if (!docs) return;
    for (const auto& doc : *docs) {
        if (doc->versions.empty()) continue;
        const ImageOwner owner{
            VersionKind::documentPreview,
            doc->docID,
            doc->versions,
            &doc->versionCache,
            nullptr,
            [doc](const DownloadStatus& status, int n) { doc->setVersionStatus(status, n); },
            {},
            documentsFolderName,
            "document thumbnail"};
        bool changed = syncVersions(owner);

        // The PDF has a status, date and size of its own, apart from the thumbnails. They are
        // copied in one locked block so that they belong to the same moment.
        DownloadStatus status;
        platform::TimeInterval date = 0;
        std::int64_t size = 0;
        {
            std::lock_guard guard(storeLock());
            status = doc->docDownloadStatus;
            date = doc->docFileDate;
            size = doc->docFileSize;
        }
        if (isFailure(status)) {
            {
                std::lock_guard guard(storeLock());
                doc->docDownloadStatus = DownloadStatus::idle();
            }
            doc->postChanged();
            changed = true;
        } else if (status.isIdle() &&
                   isStale(supportFolder / documentsFolderName / fmt::format("{}.pdf", doc->docID), date,
                           size)) {
            // Reached only with an idle status, so a running download is not disturbed. The copy
            // in memory is dropped, while the outdated file stays on disk.
            std::shared_ptr<const platform::PdfDocument> dropped;
            {
                std::lock_guard guard(storeLock());
                dropped = std::move(doc->cachedDocument);
            }
            if (dropped) {
                changed = true;
                // Released where it was made.
                platform::MainThread::post([dropped = std::move(dropped)]() mutable { dropped.reset(); });
            }
        }
        if (changed)
            postNotification(NotificationName::docChanged, notificationSender(), {{"docID", doc->docID}});
    }
    const fs::path folder = supportFolder / documentsFolderName;
    const auto isKnown = [this](std::int64_t id) { return docForID(id) != nullptr; };
    // PDFs are named by the bare ID and thumbnails by the ID before a "-", so the same folder is
    // swept twice under different rules.
    removeUnknownFiles(folder, "pdf", false, isKnown);
    removeUnknownFiles(folder, "png", true, isKnown);
}

// Clears images and PDFs lying directly in the support folder. Downloads are saved one level
// lower, in folders that are skipped here as directories, and the ".b1" files stay because of
// their extension. The comparison is exact, so a name ending in "JPG" stays too.
void RinkData::removeLooseCacheFiles() {
    const auto entries = platform::FileManager::contentsOfDirectory(supportFolder);
    if (!entries) return;
    for (const auto& entry : *entries) {
        const std::string_view extension = splitPathExtension(entry.name).extension;
        if (entry.isDirectory || (extension != "jpg" && extension != "png" && extension != "pdf")) continue;
        const fs::path file = supportFolder / entry.name;
        platform::trace("removing file: " + file.string() + "\n");
        platform::FileManager::removeItem(file);
    }
}

// Either list may be missing and is then skipped. All records get the same time, so they are
// judged by one moment.
void RinkData::freeMemory(platform::TimeInterval now) {
    if (const auto photos = photoListCache())
        for (const auto& photo : *photos)
            photo->freeMemory(now);
    if (const auto docs = documentListCache())
        for (const auto& doc : *docs)
            doc->freeMemory(now);
}
