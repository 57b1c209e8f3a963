/*
 * Turns the cached files of the support folder into the store's venues, notices, photos, documents
 * and weekly schedules, and asks the server for a file when the cached one is missing, outdated or
 * unreadable. The dates announced in the main file decide whether the other files are current.
 * Collections are decoded first, installed as a whole under storeLock and announced by a
 * notification after it is released. Receipt counters keep a slow read from disk from overwriting
 * a file that arrived meanwhile; schedules use a flag for this instead.
 */
#include "sync/rink/RinkData.h"

#include "platform/core/FileManager.h"
#include "platform/core/Trace.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/RecordDecoding.h"
#include "sync/files/MainFile.h"
#include "sync/files/SchedulesFile.h"
#include "sync/files/VenueFileName.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/Doc.h"
#include "sync/records/Folder.h"
#include "sync/records/Notice.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"
#include "sync/records/Venue.h"
#include "sync/records/WeeklySchedule.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// A count, then that many IDs.
std::optional<std::vector<std::int64_t>> readIDs(DataDecoder& decoder) {
    const auto count = readCount(decoder);
    if (!count) return std::nullopt;
    std::vector<std::int64_t> ids;
    // The loop ends as soon as the decoder fails, so a damaged count cannot keep it filling the
    // list; the check after it then rejects the IDs read so far.
    for (std::int64_t i = 0; i < *count && !decoder.failed(); ++i)
        ids.push_back(decoder.getInt());
    if (decoder.failed()) return std::nullopt;
    return ids;
}

} // namespace

// Gives null both for a name that is not a schedules file and for a venue the store does not have.
std::shared_ptr<Venue> RinkData::venueOfSchedulesEntry(const std::string& fileName) const {
    const auto venueID = parseSchedulesFileName(fileName);
    if (!venueID) return nullptr;
    std::lock_guard guard(storeLock());
    for (const auto& venue : venues_)
        if (venue->venueID == *venueID) return venue;
    return nullptr;
}

// Names other than the three fixed ones and the schedules files of known venues are ignored, and a
// file absent from the list keeps its earlier date. readMainFile calls this with storeLock held
// and the lock is taken again here, so it has to be one that a thread may take repeatedly.
void RinkData::takeAnnouncedDates(const std::vector<DatedFile>& files) {
    for (const DatedFile& file : files) {
        std::shared_ptr<Venue> venue = venueOfSchedulesEntry(file.name);
        std::lock_guard guard(storeLock());
        if (file.name == "notices.b1")
            noticesFileDate_ = file.date;
        else if (file.name == "photoCollection.b1")
            photosFileDate_ = file.date;
        else if (file.name == "docCollection.b1")
            docsFileDate_ = file.date;
        else if (venue)
            venue->schedulesFileDate = file.date;
    }
}

void RinkData::replaceCoverPhoto(const MainFile& file) {
    const PhotoRecord& cover = file.coverPhoto;
    // Built before the lock is taken, so the lock covers just the exchange of the pointer. The
    // photo gets a weak reference to the store, which in turn holds the photo, so the two do not
    // keep each other alive.
    auto photo =
        std::make_shared<Photo>(cover.photoID, cover.title, cover.descr, cover.versions, weak_from_this());
    std::lock_guard guard(storeLock());
    coverPhotoCache_ = std::move(photo);
}

// Loads the cached main file at most once. The receipt count and the announced date are copied in
// the same locked block that marks the file as read, so both belong to the moment the read began.
// From there the method either installs the cached content or leaves the store as it is and relies
// on a newer file.
void RinkData::readMainFile() {
    std::uint64_t receipts = 0;
    std::optional<platform::TimeInterval> announced;
    {
        std::lock_guard guard(storeLock());
        if (mainFileRead_) return;
        // Set before anything is read: a read that fails is not tried again.
        mainFileRead_ = true;
        receipts = mainFileReceipts;
        announced = mainFileDate_;
    }
    platform::trace(fmt::format("readMainFile for rinkID {}\n", rinkID));
    const std::filesystem::path file = supportFolder / "main.b1";
    // The announced date is optional. While there is none, the comparison below finds a difference
    // for every file, so a request is made as well.
    const auto date = fileModificationDate(file);
    if (!date) {
        requestMainFile();
        return;
    }
    // A stale file is still shown until the new one arrives.
    if (*date != announced) requestMainFile();
    const auto bytes = platform::FileManager::readFile(file);
    const auto decoded = bytes ? MainFile::decode(*bytes) : std::nullopt;
    if (!decoded) {
        requestMainFile();
        return;
    }

    // The venues are built aside and moved in under the lock, so no reader meets a half-filled
    // list.
    Venues venues;
    for (const auto& entry : decoded->venues)
        venues.push_back(std::make_shared<Venue>(entry.venueID, entry.kind, entry.name, entry.note,
                                                 entry.displayOrder, weak_from_this()));
    bool photosFolderChanged = false;
    bool documentsFolderChanged = false;
    {
        // If the count was 0 at the start and a received main file has made it 1, everything
        // decoded here is thrown away: weeks, venues, dates and folders alike.
        std::lock_guard guard(storeLock());
        // A main file received meanwhile is newer than the cached one.
        if (mainFileReceipts != receipts) return;
        // A week range that fails this check leaves the earlier weeks in place, and the rest of
        // the file is still used.
        if (isWeekRange(decoded->firstWeek, decoded->lastWeek)) {
            const WeekRange weeks = clampedWeeks(decoded->firstWeek, decoded->lastWeek);
            firstWeek_ = weeks.first;
            lastWeek_ = weeks.last;
        }
        venues_ = std::move(venues);
        // Must follow the assignment of venues_: the dates of schedules files are stored in the
        // venues themselves, so setting them on the old list would lose them.
        takeAnnouncedDates(decoded->files);
        photosFolderChanged = assignFolder(photosFolder_, decoded->photosFolder, photosFileRead_);
        documentsFolderChanged = assignFolder(documentsFolder_, decoded->documentsFolder, docsFileRead_);
        replaceCoverPhoto(*decoded);
    }
    // Posted once the block above has released the lock. The venues are always announced, the two
    // collections only if their folder changed.
    postNotification(NotificationName::venuesChanged, notificationSender());
    if (photosFolderChanged) postNotification(NotificationName::photoCollectionChanged, notificationSender());
    if (documentsFolderChanged)
        postNotification(NotificationName::docCollectionChanged, notificationSender());
}

// Decides whether content may be installed; the caller must hold storeLock, since the counter is
// shared. Content read from disk brings the count from when its read began: begun at 3 with the
// counter now at 4, it is refused; still at 3, it is accepted and the counter stays. Content
// without such a count is accepted and raises the counter, which makes reads already under way
// outdated.
bool RinkData::takeReceipt(std::uint64_t& receipts, std::optional<std::uint64_t> readAtReceipt) {
    if (readAtReceipt) return *readAtReceipt == receipts;
    ++receipts;
    return true;
}

// One reader for three collection files. The member pointers name the receipt counter to watch and
// the request to fall back on, and parse gets the decoder with the count taken at the start.
// Unlike the main file, a file whose date differs from the announced one is not shown in the
// meantime.
void RinkData::readCollectionFile(const std::string& fileName,
                                  std::optional<platform::TimeInterval> announced,
                                  std::uint64_t RinkData::*receipts,
                                  const std::function<bool(DataDecoder&, std::uint64_t)>& parse,
                                  void (RinkData::*request)()) {
    std::uint64_t readAt = 0;
    {
        // Taken before the file is read, so that one received meanwhile wins.
        std::lock_guard guard(storeLock());
        readAt = this->*receipts;
    }
    const std::filesystem::path file = supportFolder / fileName;
    const auto date = fileModificationDate(file);
    // An empty announced date equals no file date, so nothing is read from disk until a date has
    // been announced.
    const auto bytes = date && *date == announced ? platform::FileManager::readFile(file) : std::nullopt;
    if (bytes) {
        DataDecoder decoder(*bytes);
        // The file begins with a double whose value is not used here. It must still be read so
        // that parse starts at the data behind it.
        decoder.getDouble();
        // True means the content was decoded, even if takeReceipt then refused it as outdated; a
        // newer file is in place in that case and no request is needed. Content that does not
        // decode falls through to the request.
        if (parse(decoder, readAt)) return;
    }
    (this->*request)();
}

void RinkData::readNoticesFile() {
    readCollectionFile(
        "notices.b1", noticesFileDate(), &RinkData::noticesReceipts,
        [this](DataDecoder& decoder, std::uint64_t readAt) { return parseNotices(decoder, readAt); },
        &RinkData::requestNoticesFile);
}

void RinkData::readPhotoCollectionFile() {
    readCollectionFile(
        "photoCollection.b1", photosFileDate(), &RinkData::photosReceipts,
        [this](DataDecoder& decoder, std::uint64_t readAt) { return parsePhotoCollection(decoder, readAt); },
        &RinkData::requestPhotoCollectionFile);
}

void RinkData::readDocCollectionFile() {
    readCollectionFile(
        "docCollection.b1", docsFileDate(), &RinkData::docsReceipts,
        [this](DataDecoder& decoder, std::uint64_t readAt) { return parseDocCollection(decoder, readAt); },
        &RinkData::requestDocCollectionFile);
}

// The venue must be owned by a shared_ptr, because shared_from_this hands it to the request. At
// most one request is made per call, as each failing step returns right after it.
void RinkData::readSchedulesFile(Venue& venue) {
    const std::filesystem::path file = supportFolder / schedulesFileName(venue.venueID);
    std::optional<platform::TimeInterval> announced;
    {
        std::lock_guard guard(storeLock());
        announced = venue.schedulesFileDate;
    }
    const auto date = fileModificationDate(file);
    // As with the collections, a differing or not yet announced date leads to a request, and the
    // cached weeks are not shown meanwhile.
    if (!date || *date != announced) {
        requestSchedulesFile(venue.shared_from_this());
        return;
    }
    std::string error;
    const auto bytes = platform::FileManager::readFile(file, &error);
    if (!bytes) {
        platform::trace("READ FAILED: " + file.string() + " - " + error + "\n");
        requestSchedulesFile(venue.shared_from_this());
        return;
    }
    const auto decoded = SchedulesFile::decode(*bytes);
    if (!decoded) {
        requestSchedulesFile(venue.shared_from_this());
        return;
    }
    std::vector<std::shared_ptr<WeeklySchedule>> weeks;
    for (const DatedFile& entry : decoded->entries) {
        const auto week = parseVenueFileName(splitPathExtension(entry.name).base);
        // An entry whose name does not parse or belongs to another venue is skipped on its own;
        // the others still count.
        if (!week || week->venueID != venue.venueID) continue;
        weeks.push_back(std::make_shared<WeeklySchedule>(venue.weak_from_this(), week->weekOf, entry.date));
    }
    // Ascending by week; entries of the same week keep the order they have in the file.
    std::stable_sort(weeks.begin(), weeks.end(),
                     [](const auto& a, const auto& b) { return a->weekOf < b->weekOf; });
    std::lock_guard guard(storeLock());
    // Another reader, or the handler of a received schedules file, has put its weeks in place
    // meanwhile: theirs are as new or newer.
    if (venue.schedulesFilesRead) return;
    venue.schedulesFilesRead = true;
    venue.schedulesCache = std::move(weeks);
}

std::optional<RinkData::Notices> RinkData::decodeNotices(DataDecoder& decoder) const {
    const auto count = readCount(decoder);
    if (!count) return std::nullopt;
    Notices notices;
    // The four fields must be read in exactly this order, because each getter simply takes what
    // comes next in the data.
    for (std::int64_t i = 0; i < *count && !decoder.failed(); ++i) {
        const std::int64_t noticeID = decoder.getInt();
        const DayCode date = decoder.getUInt32();
        std::string summary = decoder.getString();
        std::string detail = decoder.getString();
        notices.push_back(
            std::make_shared<const Notice>(noticeID, date, std::move(summary), std::move(detail)));
    }
    // The getters return plain values, so a failure shows only here. It rejects the whole list,
    // including a last notice that may be half read.
    if (decoder.failed()) return std::nullopt;
    return notices;
}

void RinkData::installNotices(Notices notices, std::optional<std::uint64_t> readAtReceipt) {
    {
        std::lock_guard guard(storeLock());
        if (!takeReceipt(noticesReceipts, readAtReceipt)) return;
        // A dismissed ID is kept only while its notice exists: with 4 and 7 dismissed and notices
        // 7 and 9 arriving, 4 is forgotten and 7 remains. This has to happen before the notices
        // are moved into the cache.
        std::vector<std::int64_t> dismissed;
        for (const auto& notice : notices)
            if (std::find(dismissedNotices_.begin(), dismissedNotices_.end(), notice->noticeID) !=
                dismissedNotices_.end())
                dismissed.push_back(notice->noticeID);
        noticesCache_ = std::move(notices);
        dismissedNotices_ = std::move(dismissed);
        noticesFileRead_ = true;
    }
    postNotification(NotificationName::noticesChanged, notificationSender());
}

bool RinkData::parseNotices(DataDecoder& decoder, std::optional<std::uint64_t> readAtReceipt) {
    auto notices = decodeNotices(decoder);
    if (!notices) return false;
    installNotices(std::move(*notices), readAtReceipt);
    return true;
}

// Photos come first, then albums, which refer to photos by ID only; an ID without a photo is not
// rejected here. A failure in either part discards both.
std::optional<RinkData::PhotoCollection> RinkData::decodePhotoCollection(DataDecoder& decoder) {
    const auto photoCount = readCount(decoder);
    if (!photoCount) return std::nullopt;
    PhotoCollection collection;
    for (std::int64_t i = 0; i < *photoCount && !decoder.failed(); ++i) {
        auto record = readPhotoRecord(decoder);
        if (!record) return std::nullopt;
        collection.photos.push_back(std::make_shared<Photo>(record->photoID, std::move(record->title),
                                                            std::move(record->descr),
                                                            std::move(record->versions), weak_from_this()));
    }
    const auto albumCount = readCount(decoder);
    if (!albumCount) return std::nullopt;
    for (std::int64_t i = 0; i < *albumCount && !decoder.failed(); ++i) {
        const std::int64_t albumID = decoder.getInt();
        std::string title = decoder.getString();
        std::string descr = decoder.getString();
        auto photoIDs = readIDs(decoder);
        if (!photoIDs) return std::nullopt;
        collection.albums.push_back(std::make_shared<PhotoAlbum>(albumID, std::move(title), std::move(descr),
                                                                 std::move(*photoIDs), weak_from_this()));
    }
    if (decoder.failed()) return std::nullopt;
    // Puts the photos in ascending ID order whatever their order in the file. Equal IDs are not
    // merged and keep their order.
    std::stable_sort(collection.photos.begin(), collection.photos.end(),
                     [](const auto& a, const auto& b) { return a->photoID < b->photoID; });
    return collection;
}

void RinkData::installPhotoCollection(PhotoCollection collection,
                                      std::optional<std::uint64_t> readAtReceipt) {
    {
        std::lock_guard guard(storeLock());
        // Photos and albums change within one lock, so a reader holding it cannot see the albums
        // of one collection beside the photos of another. A refused install also posts nothing.
        if (!takeReceipt(photosReceipts, readAtReceipt)) return;
        photoListCache_ = std::move(collection.photos);
        albumListCache_ = std::move(collection.albums);
        photosFileRead_ = true;
    }
    postNotification(NotificationName::photoCollectionChanged, notificationSender());
}

// Nothing is installed until all of the data has been decoded, so damaged data leaves the present
// collection in place.
bool RinkData::parsePhotoCollection(DataDecoder& decoder, std::optional<std::uint64_t> readAtReceipt) {
    auto collection = decodePhotoCollection(decoder);
    if (!collection) return false;
    installPhotoCollection(std::move(*collection), readAtReceipt);
    return true;
}

std::optional<RinkData::DocCollection> RinkData::decodeDocCollection(DataDecoder& decoder) {
    const auto docCount = readCount(decoder);
    if (!docCount) return std::nullopt;
    DocCollection collection;
    for (std::int64_t i = 0; i < *docCount && !decoder.failed(); ++i) {
        const std::int64_t docID = decoder.getInt();
        std::string title = decoder.getString();
        std::string descr = decoder.getString();
        const std::int64_t pageCount = decoder.getInt();
        const std::int64_t fileSize = decoder.getInt();
        const auto fileDate = readDate(decoder);
        auto versions = readImageVersions(decoder);
        // Both are optional and dereferenced below, so one document without a readable date or
        // versions rejects the whole collection.
        if (!fileDate || !versions) return std::nullopt;
        collection.documents.push_back(std::make_shared<Doc>(docID, std::move(title), std::move(descr),
                                                             pageCount, fileSize, *fileDate,
                                                             std::move(*versions), weak_from_this()));
    }
    const auto folderCount = readCount(decoder);
    if (!folderCount) return std::nullopt;
    for (std::int64_t i = 0; i < *folderCount && !decoder.failed(); ++i) {
        const std::int64_t folderID = decoder.getInt();
        std::string title = decoder.getString();
        std::string descr = decoder.getString();
        auto docIDs = readIDs(decoder);
        if (!docIDs) return std::nullopt;
        collection.folders.push_back(std::make_shared<Folder>(weak_from_this(), folderID, std::move(title),
                                                              std::move(descr), std::move(*docIDs)));
    }
    if (decoder.failed()) return std::nullopt;
    std::stable_sort(collection.documents.begin(), collection.documents.end(),
                     [](const auto& a, const auto& b) { return a->docID < b->docID; });
    return collection;
}

void RinkData::installDocCollection(DocCollection collection, std::optional<std::uint64_t> readAtReceipt) {
    Docs replaced;
    {
        std::lock_guard guard(storeLock());
        if (!takeReceipt(docsReceipts, readAtReceipt)) return;
        // The old documents are moved out rather than overwritten. Assigning over them would
        // release their PDFs on whichever thread runs this, and under the lock.
        if (documentListCache_) replaced = std::move(*documentListCache_);
        documentListCache_ = std::move(collection.documents);
        folderListCache_ = std::move(collection.folders);
        docsFileRead_ = true;
    }
    // Called after the lock is released. Without an earlier list there is nothing to hand over and
    // the call does nothing.
    releaseOnMainThread(std::move(replaced));
    postNotification(NotificationName::docCollectionChanged, notificationSender());
}

// Returns true for a refused install too, as parseNotices and parsePhotoCollection do, so only
// undecodable data counts as a failure.
bool RinkData::parseDocCollection(DataDecoder& decoder, std::optional<std::uint64_t> readAtReceipt) {
    auto collection = decodeDocCollection(decoder);
    if (!collection) return false;
    installDocCollection(std::move(*collection), readAtReceipt);
    return true;
}
