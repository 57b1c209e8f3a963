/*
 * Holds what is known of one rink and answers for it, on top of the refresh machinery of
 * DataSource. Getters and setters copy single fields under storeLock(), so callers on any thread
 * work on their own copy. The lookups by ID first have the collection file read if that has not
 * happened, then search the cached list under the lock. Changes that observers must hear of are
 * decided under the lock and posted after it is released. The rink has to be owned by a
 * shared_ptr, because notifications carry it as their sender.
 */
#include "sync/rink/RinkData.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "sync/local/AppSupport.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/Doc.h"
#include "sync/records/Folder.h"
#include "sync/records/Notice.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/RinkListOwner.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkDataOwner.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// The records are sorted by ID after parsing, so that a binary search finds every listed one.
template <typename Record, typename Key>
std::shared_ptr<Record> binarySearch(const std::vector<std::shared_ptr<Record>>& records, std::int64_t wanted,
                                     Key key) {
    // Signed bounds let an empty list start with high at -1, so the loop never runs. With IDs 3,
    // 5, 9, 12 and 9 wanted, the middle is first index 1 (5), low becomes 2, and index 2 is the
    // match.
    std::int64_t low = 0;
    std::int64_t high = static_cast<std::int64_t>(records.size()) - 1;
    while (low <= high) {
        const std::int64_t middle = (low + high) / 2;
        const auto& record = records[static_cast<std::size_t>(middle)];
        const std::int64_t found = key(*record);
        if (found > wanted)
            high = middle - 1;
        else if (found < wanted)
            low = middle + 1;
        else
            return record;
    }
    return nullptr;
}

// Walks the list in its own order and so needs no sorting; of records with the same ID the first
// one wins.
template <typename Record, typename Key>
std::shared_ptr<Record> firstMatch(const std::vector<std::shared_ptr<Record>>& records, std::int64_t wanted,
                                   Key key) {
    for (const auto& record : records)
        if (key(*record) == wanted) return record;
    return nullptr;
}

// The text of an optional moment: "none", or "2024-03-05 13:07:09 +0000".
std::string optionalDateDescription(std::optional<platform::TimeInterval> date) {
    if (!date) return "none";
    // The parts are taken in UTC because the text ends in a fixed +0000; the machine's own zone
    // would make that suffix untrue.
    const auto parts = platform::Calendar::components(*date, platform::TimeZone("UTC"));
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} +0000", parts.year, parts.month, parts.day,
                       parts.hour, parts.minute, parts.second);
}

} // namespace

// Rink 7 keeps its files in the folder rink-7 below appSupportURL(), so two rinks with different
// IDs never share a folder.
RinkData::RinkData(std::int64_t rinkID)
    : DataSource(rinkIntervals), rinkID(rinkID),
      supportFolder(appSupportURL() / fmt::format("rink-{}", rinkID)) {}

RinkData::~RinkData() {
    // The last completion may let go of the store on its own thread.
    if (documentListCache_) releaseOnMainThread(std::move(*documentListCache_));
}

// The fields are set without the lock because no other thread knows the new rink yet. Without an
// owner rinkInfo_ stays empty, and name() answers "unknown rink" until setRinkInfo is called. Both
// ends of the week range start at the current week.
std::shared_ptr<RinkData> RinkData::create(std::int64_t rinkID) {
    std::shared_ptr<RinkData> rink(new RinkData(rinkID));
    if (const RinkDataOwner* owner = rinkDataOwner()) rink->rinkInfo_ = owner->rinkInfoForID(rinkID);
    rink->firstWeek_ = rink->lastWeek_ = weekStart(currentDayCode());
    return rink;
}

std::string RinkData::description() const {
    return fmt::format("RinkData for rinkID {}  lastRefreshTimeStamp = {}", rinkID,
                       optionalDateDescription(lastRefreshTimeStamp()));
}

// shared_from_this needs a living shared_ptr to the rink, so this must not be called from the
// constructor or the destructor.
std::shared_ptr<const void> RinkData::notificationSender() const {
    return shared_from_this();
}

DayCode RinkData::firstWeek() const {
    std::lock_guard guard(storeLock());
    return firstWeek_;
}

DayCode RinkData::lastWeek() const {
    std::lock_guard guard(storeLock());
    return lastWeek_;
}

std::optional<platform::TimeInterval> RinkData::mainFileDate() const {
    std::lock_guard guard(storeLock());
    return mainFileDate_;
}

std::optional<platform::TimeInterval> RinkData::noticesFileDate() const {
    std::lock_guard guard(storeLock());
    return noticesFileDate_;
}

std::optional<platform::TimeInterval> RinkData::photosFileDate() const {
    std::lock_guard guard(storeLock());
    return photosFileDate_;
}

std::optional<platform::TimeInterval> RinkData::docsFileDate() const {
    std::lock_guard guard(storeLock());
    return docsFileDate_;
}

std::string RinkData::photosFolder() const {
    std::lock_guard guard(storeLock());
    return photosFolder_;
}

std::string RinkData::documentsFolder() const {
    std::lock_guard guard(storeLock());
    return documentsFolder_;
}

// Each of these calls takes a fresh snapshot of the state. Code that needs several fields to agree
// should call refreshState() once and read them from that one copy.
bool RinkData::mismatchError() const {
    return refreshState().mismatchError;
}

bool RinkData::prevMismatchError() const {
    return refreshState().prevMismatchError;
}

std::optional<platform::TimeInterval> RinkData::errorTimeStamp() const {
    return refreshState().errorTimeStamp;
}

std::optional<platform::TimeInterval> RinkData::lastViewed() const {
    std::lock_guard guard(storeLock());
    return lastViewed_;
}

// This and the venue setters below store the value and post nothing.
void RinkData::setLastViewed(std::optional<platform::TimeInterval> date) {
    std::lock_guard guard(storeLock());
    lastViewed_ = date;
}

std::int64_t RinkData::chimeVenueID() const {
    std::lock_guard guard(storeLock());
    return chimeVenueID_;
}

void RinkData::setChimeVenueID(std::int64_t venueID) {
    std::lock_guard guard(storeLock());
    chimeVenueID_ = venueID;
}

std::int64_t RinkData::weeklyVenueID() const {
    std::lock_guard guard(storeLock());
    return weeklyVenueID_;
}

void RinkData::setWeeklyVenueID(std::int64_t venueID) {
    std::lock_guard guard(storeLock());
    weeklyVenueID_ = venueID;
}

std::vector<std::int64_t> RinkData::dailyVenueIDs() const {
    std::lock_guard guard(storeLock());
    return dailyVenueIDs_;
}

void RinkData::setDailyVenueIDs(std::vector<std::int64_t> venueIDs) {
    std::lock_guard guard(storeLock());
    dailyVenueIDs_ = std::move(venueIDs);
}

std::shared_ptr<RinkInfo> RinkData::rinkInfo() const {
    std::lock_guard guard(storeLock());
    // The rink refers to its record weakly, so the result is null once the record's owners have
    // let it go. While it is held, the returned pointer keeps the record alive.
    return rinkInfo_.lock();
}

void RinkData::setRinkInfo(const std::shared_ptr<RinkInfo>& info) {
    std::lock_guard guard(storeLock());
    rinkInfo_ = info;
}

RinkData::Venues RinkData::venues() const {
    std::lock_guard guard(storeLock());
    return venues_;
}

bool RinkData::mainFileRead() const {
    std::lock_guard guard(storeLock());
    return mainFileRead_;
}

bool RinkData::noticesFileRead() const {
    std::lock_guard guard(storeLock());
    return noticesFileRead_;
}

bool RinkData::photosFileRead() const {
    std::lock_guard guard(storeLock());
    return photosFileRead_;
}

bool RinkData::docsFileRead() const {
    std::lock_guard guard(storeLock());
    return docsFileRead_;
}

std::shared_ptr<Photo> RinkData::coverPhotoCache() const {
    std::lock_guard guard(storeLock());
    return coverPhotoCache_;
}

// No value means that there is no list, which differs from a list that is empty.
std::optional<RinkData::Notices> RinkData::noticesCache() const {
    std::lock_guard guard(storeLock());
    return noticesCache_;
}

std::optional<RinkData::Albums> RinkData::albumListCache() const {
    std::lock_guard guard(storeLock());
    return albumListCache_;
}

std::optional<RinkData::Photos> RinkData::photoListCache() const {
    std::lock_guard guard(storeLock());
    return photoListCache_;
}

std::vector<std::int64_t> RinkData::dismissedNotices() const {
    std::lock_guard guard(storeLock());
    return dismissedNotices_;
}

std::optional<RinkData::Folders> RinkData::folderListCache() const {
    std::lock_guard guard(storeLock());
    return folderListCache_;
}

std::optional<RinkData::Docs> RinkData::documentListCache() const {
    std::lock_guard guard(storeLock());
    return documentListCache_;
}

std::shared_ptr<Photo> RinkData::photoForID(std::int64_t photoID) {
    // The file is read before the lock is taken, in keeping with the rule that the lock is not
    // held across file operations. The cache is tested afterwards because there may still be no
    // list.
    if (!photosFileRead()) readPhotoCollectionFile();
    std::lock_guard guard(storeLock());
    if (!photoListCache_) return nullptr;
    // Relies on the list being in ascending order of photoID; a change that appends to it must
    // keep that order or records will be missed.
    return binarySearch(*photoListCache_, photoID, [](const Photo& photo) { return photo.photoID; });
}

std::shared_ptr<PhotoAlbum> RinkData::albumForID(std::int64_t albumID) {
    if (!photosFileRead()) readPhotoCollectionFile();
    std::lock_guard guard(storeLock());
    if (!albumListCache_) return nullptr;
    return firstMatch(*albumListCache_, albumID, [](const PhotoAlbum& album) { return album.albumID; });
}

std::shared_ptr<Doc> RinkData::docForID(std::int64_t docID) {
    if (!docsFileRead()) readDocCollectionFile();
    std::lock_guard guard(storeLock());
    if (!documentListCache_) return nullptr;
    // The same demand for order holds here, by docID.
    return binarySearch(*documentListCache_, docID, [](const Doc& doc) { return doc.docID; });
}

std::shared_ptr<Folder> RinkData::folderForID(std::int64_t folderID) {
    if (!docsFileRead()) readDocCollectionFile();
    std::lock_guard guard(storeLock());
    if (!folderListCache_) return nullptr;
    return firstMatch(*folderListCache_, folderID, [](const Folder& folder) { return folder.folderID; });
}

void RinkData::checkRefresh() {
    const RefreshState state = refreshState();
    // A last refresh 100 seconds ago gives about -100, which counts as fresh while refreshAge is
    // above 100. A pending error, or no refresh so far, leads to a refresh whatever the age.
    const bool fresh = state.errorCode == ErrorCode::noError && state.lastRefreshTimeStamp &&
                       *state.lastRefreshTimeStamp - platform::Clock::now() > -refreshAge;
    if (!fresh) performRefresh();
}

void RinkData::dismissNotice(std::int64_t noticeID) {
    std::lock_guard guard(storeLock());
    // An ID already in the list is not added again, so dismissing a notice twice changes nothing.
    if (std::find(dismissedNotices_.begin(), dismissedNotices_.end(), noticeID) == dismissedNotices_.end())
        dismissedNotices_.push_back(noticeID);
}

// The caller holds the lock. The comparison has to come before the assignment, which would make
// both sides equal. A new folder is stored in either case, but is announced only if the collection
// has been read.
bool RinkData::assignFolder(std::string& field, const std::string& folder, bool collectionRead) {
    const bool announce = folder != field && collectionRead;
    field = folder;
    return announce;
}

void RinkData::setPhotosFolder(const std::string& folder) {
    // The answer is carried out of the locked block so that the post happens with the lock
    // released, and an observer may then call back into the rink.
    bool announce = false;
    {
        std::lock_guard guard(storeLock());
        announce = assignFolder(photosFolder_, folder, photosFileRead_);
    }
    if (announce) postNotification(NotificationName::photoCollectionChanged, notificationSender());
}

void RinkData::setDocumentsFolder(const std::string& folder) {
    bool announce = false;
    {
        std::lock_guard guard(storeLock());
        announce = assignFolder(documentsFolder_, folder, docsFileRead_);
    }
    if (announce) postNotification(NotificationName::docCollectionChanged, notificationSender());
}

std::string RinkData::name() const {
    // rinkInfo() has released the store lock before the list lock is taken, so this method never
    // holds both. The name is copied into the result while the list lock is still held.
    const auto info = rinkInfo();
    if (!info) return "unknown rink";
    const RinkListOwner* owner = rinkListOwner();
    if (!owner) return info->name;
    std::lock_guard guard(owner->rinkListLock());
    return info->name;
}

void RinkData::refreshNow() {
    // Main thread, as the timer demands. The old timer goes first so that it cannot fire for a
    // refresh that this call already starts.
    invalidateRefreshTimer();
    performRefresh();
}

// The sender tells observers which rink is meant, and the two entries which venue and week.
void RinkData::postWeeklyScheduleChanged(std::int64_t venueID, DayCode weekOf) const {
    postNotification(NotificationName::weeklyScheduleChanged, notificationSender(),
                     {{"venueID", venueID}, {"weekOf", weekOf}});
}
