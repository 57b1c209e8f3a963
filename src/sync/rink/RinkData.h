#pragma once

#include "platform/core/Data.h"
#include "platform/core/InstanceCounted.h"
#include "platform/core/TimeInterval.h"
#include "platform/core/Value.h"
#include "sync/dates/DayCode.h"
#include "sync/records/RinkStore.h"
#include "sync/refresh/DataSource.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DataDecoder;
class Doc;
class Folder;
class Notice;
class Photo;
class PhotoAlbum;
class RinkInfo;
class Venue;
class WeeklySchedule;
struct MainFile;
struct DatedFile;

// The store of one rink: its published data as far as it has been read, its cache folder, its
// network session and its refresh state. Everything comes back lazily from the cache folder,
// where a data file is trusted only while its modification date is exactly the date announced
// for it; a refresh fetches what is stale, and each received file is decoded completely before
// it is saved and put in place. Every field is guarded by the store's lock (held only around
// the accesses themselves); changes are announced by notifications with the store as object.
class RinkData final : public DataSource,
                       public RinkStore,
                       public std::enable_shared_from_this<RinkData>,
                       platform::InstanceCounted<RinkData> {
public:
    // Normal interval, retries after a connection error, a server error or invalid data, and a new
    // date mismatch, and the shortest timer.
    static constexpr RefreshIntervals rinkIntervals{14400, 600, 14400, 1800, 2.0};
    // A refresh when a window shows the rink and the last clean refresh is older than this.
    static constexpr platform::TimeInterval refreshAge = 14400;

    using Notices = std::vector<std::shared_ptr<const Notice>>;
    using Photos = std::vector<std::shared_ptr<Photo>>;
    using Albums = std::vector<std::shared_ptr<PhotoAlbum>>;
    using Docs = std::vector<std::shared_ptr<Doc>>;
    using Folders = std::vector<std::shared_ptr<Folder>>;
    using Venues = std::vector<std::shared_ptr<Venue>>;

    // A new store for the rink, with the week range of the current week and the rink list's
    // record (from the registered RinkDataOwner).
    static std::shared_ptr<RinkData> create(std::int64_t rinkID);
    // A store from its archived keys (an object of class "RinkData"); none for any other value.
    // A key of the wrong type gives the field's empty value; the week range is clamped.
    static std::shared_ptr<RinkData> decode(const platform::Value& archive);
    platform::Value encode() const;
    static constexpr const char* archiveClassName = "RinkData";

    ~RinkData() override;

    // "RinkData for rinkID 12  lastRefreshTimeStamp = nil".
    std::string description() const;

    const std::int64_t rinkID;

    // The fields, read and written under the lock.
    DayCode firstWeek() const override;
    DayCode lastWeek() const override;
    std::optional<platform::TimeInterval> mainFileDate() const;
    std::optional<platform::TimeInterval> noticesFileDate() const;
    std::optional<platform::TimeInterval> photosFileDate() const;
    std::optional<platform::TimeInterval> docsFileDate() const;
    std::string photosFolder() const;
    std::string documentsFolder() const;
    bool mismatchError() const;
    bool prevMismatchError() const;
    std::optional<platform::TimeInterval> errorTimeStamp() const;
    std::optional<platform::TimeInterval> lastViewed() const;
    void setLastViewed(std::optional<platform::TimeInterval> date);
    std::int64_t chimeVenueID() const;
    void setChimeVenueID(std::int64_t venueID);
    std::int64_t weeklyVenueID() const;
    void setWeeklyVenueID(std::int64_t venueID);
    std::vector<std::int64_t> dailyVenueIDs() const;
    void setDailyVenueIDs(std::vector<std::int64_t> venueIDs);
    std::shared_ptr<RinkInfo> rinkInfo() const;
    void setRinkInfo(const std::shared_ptr<RinkInfo>& info);
    Venues venues() const;
    bool mainFileRead() const;
    bool noticesFileRead() const;
    bool photosFileRead() const;
    bool docsFileRead() const;
    std::shared_ptr<Photo> coverPhotoCache() const;
    std::optional<Notices> noticesCache() const;
    std::optional<Albums> albumListCache() const;
    std::optional<Photos> photoListCache() const; // ascending by photoID
    std::vector<std::int64_t> dismissedNotices() const;
    std::optional<Folders> folderListCache() const;
    std::optional<Docs> documentListCache() const; // ascending by docID
    std::filesystem::path rinkSupportFolderURL() const override { return supportFolder; }

    // Lookups; each reads its collection from the cache first when it has not been read.
    std::shared_ptr<Photo> photoForID(std::int64_t photoID);
    std::shared_ptr<PhotoAlbum> albumForID(std::int64_t albumID);
    std::shared_ptr<Doc> docForID(std::int64_t docID);
    std::shared_ptr<Folder> folderForID(std::int64_t folderID);

    // Readers of the cached files; a file that is missing, stale or broken is requested instead.
    // "main.b1" is read at most once per store and shown even while stale.
    void readMainFile();
    void readNoticesFile();
    void readPhotoCollectionFile();
    void readDocCollectionFile();
    void readSchedulesFile(Venue& venue) override;

    // Parsers of the collections, positioned after the file's date: on success they replace the
    // caches, set the read flag, post and answer true; a broken file changes nothing. With the
    // receipt count that a reader of the cached file took before reading, a collection received
    // since is kept instead.
    bool parseNotices(DataDecoder& decoder, std::optional<std::uint64_t> readAtReceipt = std::nullopt);
    bool parsePhotoCollection(DataDecoder& decoder,
                              std::optional<std::uint64_t> readAtReceipt = std::nullopt);
    bool parseDocCollection(DataDecoder& decoder, std::optional<std::uint64_t> readAtReceipt = std::nullopt);

    // Refreshes when the data is in error or older than refreshAge. Main thread.
    void checkRefresh();
    void dismissNotice(std::int64_t noticeID);
    // Store the folder and post the collection's change when it changed after the collection was read.
    void setPhotosFolder(const std::string& folder);
    void setDocumentsFolder(const std::string& folder);

    // The refresh cycle.
    void performRefresh();
    void requestMasterFile();
    void requestMainFile();
    void requestNoticesFile();
    void requestPhotoCollectionFile();
    void requestDocCollectionFile();
    // Under the canonical name built from the venue's ID.
    void requestSchedulesFile(const std::shared_ptr<Venue>& venue);
    void handleMasterFile(const platform::Data& body);
    // Requests every cached rink file whose date is no longer the announced one.
    void updateMain();
    // Where the rink's files are published, as the rink list says; none when the rink has left it.
    struct ServerLocation {
        std::string serverUrl;
        std::string dataPath;
    };
    std::optional<ServerLocation> serverLocation() const;
    // The rink's base URL (server URL and data path) followed by the file name; none when the
    // server URL is no http(s) URL or a segment of the data path is "." or "..".
    static std::optional<std::string> fileURL(const ServerLocation& location, const std::string& fileName);

    // RefreshableProtocol; the other answers are the data source's.
    std::string name() const override;
    void refreshNow() override;

    // The handlers of the received files. Each decodes the whole body first: a body that does
    // not decode is logged as invalid data and leaves the cached file and the caches as they are.
    void handleMainFile(const platform::Data& body);
    void handleNoticesFile(const platform::Data& body);
    void handlePhotoCollectionFile(const platform::Data& body);
    void handleDocCollectionFile(const platform::Data& body);
    void handleSchedulesFile(const std::shared_ptr<Venue>& venue, const platform::Data& body);
    void handleWeeklyFile(const std::shared_ptr<WeeklySchedule>& week, const platform::Data& body);

    // Weekly files: the download of one, and the upkeep of a venue's weeks after its schedules
    // file was confirmed (failed downloads again, this and next week's files when missing or
    // stale, other weeks' files when stale, and the removal of weekly files outside the range).
    void requestWeeklySchedule(const std::shared_ptr<WeeklySchedule>& week,
                               const std::string& fileName) override;
    void handleWeeklyResponse(const Response& response, const std::string& url,
                              const std::shared_ptr<WeeklySchedule>& week);
    void postWeeklyScheduleChanged(std::int64_t venueID, DayCode weekOf) const;
    void syncWeeklyFiles(const std::shared_ptr<Venue>& venue);

    // The photo and document downloads and the upkeep of their folders. A received image or PDF
    // that decodes is kept, stored with its announced date and checked against its announced
    // size (a mismatch brings the next refresh forward); a failed one keeps its failure status
    // until the next sync of its folder after a refresh.
    void requestPhotoImage(const std::shared_ptr<Photo>& photo, const std::string& fileName,
                           int version) override;
    void requestDocumentThumbnail(const std::shared_ptr<Doc>& doc, const std::string& fileName,
                                  int version) override;
    void requestDocument(const std::shared_ptr<Doc>& doc, const std::string& fileName) override;
    // Failed downloads become retryable, images of stale cached files are dropped, and the
    // files of records no longer listed are removed; nothing is removed while the collection
    // cannot be read.
    void syncPhotoFiles();
    void syncDocumentFiles();
    // At quit: removes the image and PDF files lying directly in the rink folder.
    void removeLooseCacheFiles();
    // Frees what no view has shown since its expiry: photo images, document PDFs and previews.
    // Main thread.
    void freeMemory(platform::TimeInterval now);

    std::recursive_mutex& storeLock() const override { return sourceLock(); }
    std::shared_ptr<const void> notificationSender() const override;

protected:
    std::shared_ptr<const void> sourceSender() const override { return notificationSender(); }
    void fireRefresh() override { performRefresh(); }
    std::optional<platform::TimeInterval> nextRefreshTime(const RefreshState& state,
                                                          platform::TimeInterval now) const override;
    void traceNextRefresh(platform::TimeInterval interval) const override;

private:
    struct PhotoCollection {
        Photos photos;
        Albums albums;
    };
    struct DocCollection {
        Docs documents;
        Folders folders;
    };

    explicit RinkData(std::int64_t rinkID);

    // The rink file's request: its handler runs with the body of a successful answer.
    void requestDataFile(const std::string& fileName, Handler handler);

    // Each install counts a received collection (no receipt given), or puts a cached one in
    // place only while no collection was received since the receipt count given.
    std::optional<Notices> decodeNotices(DataDecoder& decoder) const;
    void installNotices(Notices notices, std::optional<std::uint64_t> readAtReceipt);
    std::optional<PhotoCollection> decodePhotoCollection(DataDecoder& decoder);
    void installPhotoCollection(PhotoCollection collection, std::optional<std::uint64_t> readAtReceipt);
    std::optional<DocCollection> decodeDocCollection(DataDecoder& decoder);
    void installDocCollection(DocCollection collection, std::optional<std::uint64_t> readAtReceipt);
    // Documents dropped off the main thread are handed to it, since their PDFs are main-thread
    // objects.
    static void releaseOnMainThread(Docs docs);
    // False when a reader's receipt count is no longer the current one; else counts a received
    // collection. Under the lock.
    static bool takeReceipt(std::uint64_t& receipts, std::optional<std::uint64_t> readAtReceipt);
    // The common reader of "notices.b1", "photoCollection.b1" and "docCollection.b1".
    void readCollectionFile(const std::string& fileName, std::optional<platform::TimeInterval> announced,
                            std::uint64_t RinkData::*receipts,
                            const std::function<bool(DataDecoder&, std::uint64_t)>& parse,
                            void (RinkData::*request)());

    // The week range of a file, clamped to start at most one week before the current week.
    struct WeekRange {
        DayCode first = 0;
        DayCode last = 0;
    };
    static WeekRange clampedWeeks(DayCode fileFirst, DayCode fileLast);
    // The file-list entry of "main.b1" for a venue's schedules file, or none.
    std::shared_ptr<Venue> venueOfSchedulesEntry(const std::string& fileName) const;
    // Stores a folder name; true when it changed after its collection was read, which announces it.
    static bool assignFolder(std::string& field, const std::string& folder, bool collectionRead);
    // Merges the venues of a received "main.b1", keeping the Venue objects still listed; true
    // when any venue was added, removed or changed.
    bool mergeVenues(const MainFile& file);
    void removeWeeklyFilesOfGoneVenues();
    void takeAnnouncedDates(const std::vector<DatedFile>& files);
    void replaceCoverPhoto(const MainFile& file);
    // The dated file list of a received "main.b1": each listed file that is cached is brought up
    // to date (stale: requested; current: its folder synced).
    void checkListedFiles(const std::vector<DatedFile>& files);
    // Runs `current` when the cached file's date is exactly the announced one, `stale` when the
    // file is cached with another date; nothing when it is not cached.
    void checkCachedFile(const std::string& fileName, std::optional<platform::TimeInterval> announced,
                         const std::function<void()>& current, const std::function<void()>& stale);

    // The image versions of a photo or of a document's previews, as the downloads and the folder
    // sync see them.
    struct ImageOwner;
    void requestImage(ImageOwner owner, const std::string& fileName, int version);
    void handleImage(const ImageOwner& owner, const platform::Data& body, const std::string& fileName,
                     int version);
    void handleDocument(const std::shared_ptr<Doc>& doc, const platform::Data& body,
                        const std::string& fileName);
    // The GET of a file in a media folder of the rink's server; `setStatus` marks it requested or
    // failed. Nothing is asked while the folder is empty or the rink has left the rink list.
    void requestMedia(const std::string& serverFolder, const std::string& fileName,
                      const std::function<void(const DownloadStatus&)>& setStatus,
                      std::function<void(const platform::Data& body, const std::string& url)> handler);
    void checkReceivedSize(const std::string& fileName, std::size_t received, std::int64_t announced);
    // Resets failed versions and drops the images of stale cached files; true when any changed.
    bool syncVersions(const ImageOwner& owner);

    void logInvalidData(const std::string& fileName);
    void saveReceivedFile(const platform::Data& body, const std::string& fileName,
                          platform::TimeInterval date);
    // The date check: false (with the mismatch logged and recorded) when the announced date is
    // set and differs from the file's own date.
    bool checkFileDate(platform::TimeInterval fileDate, std::optional<platform::TimeInterval> announced,
                       const std::string& firstLine, bool withSeconds);

    const std::filesystem::path supportFolder;

    // Guarded by the lock.
    DayCode firstWeek_ = 0;
    DayCode lastWeek_ = 0;
    std::optional<platform::TimeInterval> mainFileDate_;
    std::optional<platform::TimeInterval> noticesFileDate_;
    std::optional<platform::TimeInterval> photosFileDate_;
    std::string photosFolder_;
    std::optional<platform::TimeInterval> lastViewed_;
    std::int64_t chimeVenueID_ = 0;
    std::int64_t weeklyVenueID_ = 0;
    std::vector<std::int64_t> dailyVenueIDs_;
    std::weak_ptr<RinkInfo> rinkInfo_;
    Venues venues_;
    bool mainFileRead_ = false;
    // Counts the received "main.b1" files, so that the cached one read meanwhile is not applied over them.
    std::uint64_t mainFileReceipts = 0;
    bool noticesFileRead_ = false;
    bool photosFileRead_ = false;
    // Count the received collections, as mainFileReceipts does the main files.
    std::uint64_t noticesReceipts = 0;
    std::uint64_t photosReceipts = 0;
    std::uint64_t docsReceipts = 0;
    std::shared_ptr<Photo> coverPhotoCache_;
    std::optional<Notices> noticesCache_;
    std::optional<Albums> albumListCache_;
    std::optional<Photos> photoListCache_;
    std::vector<std::int64_t> dismissedNotices_;
    std::string documentsFolder_;
    std::optional<platform::TimeInterval> docsFileDate_;
    bool docsFileRead_ = false;
    std::optional<Folders> folderListCache_;
    std::optional<Docs> documentListCache_;
};
