#pragma once

#include "sync/dates/DayCode.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

class Venue;
class WeeklySchedule;
class Photo;
class Doc;

// What the records of one rink need of the store that owns them. The store's lock guards every
// field of its records: the records hold no lock of their own and take this one only around
// their own field accesses, never across a call into the store or a notification post.
class RinkStore {
public:
    virtual ~RinkStore() = default;

    // The rink's cache folder.
    virtual std::filesystem::path rinkSupportFolderURL() const = 0;
    // The first and last published weeks (Sundays).
    virtual DayCode firstWeek() const = 0;
    virtual DayCode lastWeek() const = 0;

    // Fills the venue's schedulesCache from the cached schedules file, or requests that file.
    virtual void readSchedulesFile(Venue& venue) = 0;

    // Each fetches the record's file unless the same file is already being fetched. The store may
    // keep the record until the download completes.
    virtual void requestPhotoImage(const std::shared_ptr<Photo>& photo, const std::string& fileName,
                                   int version) = 0;
    virtual void requestDocumentThumbnail(const std::shared_ptr<Doc>& doc, const std::string& fileName,
                                          int version) = 0;
    virtual void requestDocument(const std::shared_ptr<Doc>& doc, const std::string& fileName) = 0;
    virtual void requestWeeklySchedule(const std::shared_ptr<WeeklySchedule>& week,
                                       const std::string& fileName) = 0;

    virtual std::recursive_mutex& storeLock() const = 0;
    // The object of the records' notifications, kept alive while a post travels to the main
    // thread; observers compare its address (notificationSender().get()).
    virtual std::shared_ptr<const void> notificationSender() const = 0;
};
