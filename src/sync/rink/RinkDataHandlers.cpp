/*
 * Takes in the data files received for a rink. Each handler decodes the whole body, saves it under
 * the file's own date, puts the result in place, and last compares that date with the announced
 * one. The main file drives the rest: it sets the week range, merges the venues and goes through
 * the list of dated files, requesting stale cached ones and syncing the folders of current ones.
 * Shared fields are touched under the store's lock, while notifications are posted after the
 * handler's own lock scope has ended. A date mismatch is logged and recorded, but the received
 * data stays in use.
 */
#include "sync/rink/RinkData.h"

#include "platform/core/FileManager.h"
#include "platform/core/Trace.h"
#include "sync/dates/DateText.h"
#include "sync/dates/TextFormat.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/files/MainFile.h"
#include "sync/files/SchedulesFile.h"
#include "sync/files/VenueFileName.h"
#include "sync/local/AppErrorLog.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/Venue.h"
#include "sync/records/WeeklySchedule.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace {

// Seconds as the shortest text that reads back to the same double, a whole number with ".0".
std::string secondsText(platform::TimeInterval seconds) {
    // fmt writes 700000000.0 as "700000000", which the next step turns into "700000000.0"; 0.25
    // and exponent forms such as "1e+20" contain another character and stay as they are.
    std::string text = fmt::format("{}", seconds);
    if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
    return text;
}

// The raw seconds are there for dates that differ by less than the formatted text may show.
std::string dateLine(const char* label, platform::TimeInterval date, bool withSeconds) {
    std::string line = label + dateTimeString(date);
    if (withSeconds) line += "  " + secondsText(date);
    return line;
}

} // namespace

// Expects first and last in order. With this week starting on day W, a file range of W-21 to W+14
// becomes W-7 to W+14. A range that ended at W-14 lies wholly before the lower bound, so its last
// week is replaced by this week, giving W-7 to W. A range that starts later than W-7 is returned
// unchanged.
RinkData::WeekRange RinkData::clampedWeeks(DayCode fileFirst, DayCode fileLast) {
    const DayCode thisWeek = weekStart(currentDayCode());
    const DayCode lower = subtractDays(thisWeek, 7);
    const DayCode first = std::max(fileFirst, lower);
    return {first, fileLast >= first ? fileLast : thisWeek};
}

void RinkData::logInvalidData(const std::string& fileName) {
    logError(ErrorCode::invalidData, "Invalid data for " + fileName);
}

// The date is the one read from the body, not the announced one. A file that arrives older than
// announced therefore keeps a differing date in the cache and still counts as stale at the next
// check.
void RinkData::saveReceivedFile(const platform::Data& body, const std::string& fileName,
                                platform::TimeInterval date) {
    saveFile(body, fileName, supportFolder, date);
}

// The dates must be exactly equal, without tolerance. With no announced date there is nothing to
// compare and the file passes. Callers use the answer to decide whether the file may drive a
// folder sync.
bool RinkData::checkFileDate(platform::TimeInterval fileDate, std::optional<platform::TimeInterval> announced,
                             const std::string& firstLine, bool withSeconds) {
    if (!announced || *announced == fileDate) return true;
    if (const auto log = appErrorLog())
        log->log(firstLine + "\n" + dateLine("    modified  ", fileDate, withSeconds) + "\n" +
                 dateLine("    expected  ", *announced, withSeconds));
    // The mismatch is recorded even when no error log is available, since the refresh timing
    // depends on it.
    recordMismatch();
    return false;
}

// Walks both lists in step, which needs them strictly ascending by venueID; k is the number of
// merged entries already settled. Held 2, 5, 9 and received 2, 7, 9: 2 is updated, 5 is erased, 7
// is inserted before 9, and 9 is updated. Kept Venue objects matter because they carry the
// schedules already read and are what the weekly schedules point back to.
bool RinkData::mergeVenues(const MainFile& file) {
    std::lock_guard guard(storeLock());
    Venues merged = venues_;
    bool changed = false;
    std::size_t k = 0;
    for (const auto& record : file.venues) {
        while (k < merged.size() && merged[k]->venueID < record.venueID) {
            merged.erase(merged.begin() + std::ptrdiff_t(k));
            changed = true;
        }
        if (k < merged.size() && merged[k]->venueID == record.venueID) {
            if (merged[k]->update(record.kind, record.name, record.note, record.displayOrder)) changed = true;
        } else {
            // weak_from_this gives the venue a link back to the store without keeping the store
            // alive.
            merged.insert(merged.begin() + std::ptrdiff_t(k),
                          std::make_shared<Venue>(record.venueID, record.kind, record.name, record.note,
                                                  record.displayOrder, weak_from_this()));
            changed = true;
        }
        ++k;
    }
    // Whatever remains beyond the last received record has a higher ID and is no longer listed. An
    // empty received list therefore removes every venue.
    if (merged.size() > k) {
        merged.resize(k);
        changed = true;
    }
    venues_ = std::move(merged);
    return changed;
}

// Must run after the merge, because it compares against the store's current venues. An unreadable
// folder removes nothing, and neither directories nor names that do not parse as a venue's file
// are touched.
void RinkData::removeWeeklyFilesOfGoneVenues() {
    std::set<std::int64_t> listed;
    for (const auto& venue : venues())
        listed.insert(venue->venueID);
    const auto entries = platform::FileManager::contentsOfDirectory(supportFolder);
    if (!entries) return;
    for (const auto& entry : *entries) {
        if (entry.isDirectory) continue;
        const auto week = parseVenueFileName(splitPathExtension(entry.name).base);
        if (!week || listed.contains(week->venueID)) continue;
        const std::filesystem::path file = supportFolder / entry.name;
        platform::trace("removing file: " + file.string() + "\n");
        platform::FileManager::removeItem(file);
    }
}

// A listed file that is not cached is left alone here and is fetched when a reader first needs it.
// Names that match no case are ignored.
void RinkData::checkListedFiles(const std::vector<DatedFile>& files) {
    for (const DatedFile& file : files) {
        if (file.name == "notices.b1") {
            // Notices have no folder of downloads to sync, so a current file needs no action.
            checkCachedFile(file.name, file.date, nullptr, [this] { requestNoticesFile(); });
        } else if (file.name == "photoCollection.b1") {
            checkCachedFile(
                file.name, file.date, [this] { syncPhotoFiles(); }, [this] { requestPhotoCollectionFile(); });
        } else if (file.name == "docCollection.b1") {
            checkCachedFile(
                file.name, file.date, [this] { syncDocumentFiles(); },
                [this] { requestDocCollectionFile(); });
        } else if (const auto venue = venueOfSchedulesEntry(file.name)) {
            // The cached copy is looked up under the name built from the venue's ID, which is also
            // the name it is saved under. The venues must already be merged, or a newly listed
            // venue would not be found.
            checkCachedFile(
                schedulesFileName(venue->venueID), file.date, [&] { syncWeeklyFiles(venue); },
                [&] { requestSchedulesFile(venue); });
        }
    }
}

void RinkData::handleMainFile(const platform::Data& body) {
    platform::trace(
        fmt::format("received main file for {}  {} bytes\n", name(), groupedIntegerString(body.size())));
    const auto file = MainFile::decode(body);
    if (!file) {
        logInvalidData("main.b1");
        return;
    }
    saveReceivedFile(body, "main.b1", file->date);

    // A range that is not two Sundays in order is refused: the weeks stay as they were.
    const bool validRange = isWeekRange(file->firstWeek, file->lastWeek);
    // Only the week range is refused; the venues, dates and folders of the same file are still
    // applied.
    if (!validRange) logInvalidData("main.b1");
    const WeekRange weeks = clampedWeeks(file->firstWeek, file->lastWeek);
    bool rangeChanged = false;
    {
        std::lock_guard guard(storeLock());
        // Counted in the same lock scope as the new range, so a reader of the cached file can tell
        // that a newer one has come in.
        ++mainFileReceipts;
        if (validRange) {
            rangeChanged = weeks.first != firstWeek_ || weeks.last != lastWeek_;
            firstWeek_ = weeks.first;
            lastWeek_ = weeks.last;
        }
    }
    if (rangeChanged) postNotification(NotificationName::dateRangeChanged, notificationSender());

    if (mergeVenues(*file)) {
        // Runs before the notification, so that observers of the venue change find the files of
        // removed venues already gone.
        removeWeeklyFilesOfGoneVenues();
        postNotification(NotificationName::venuesChanged, notificationSender());
    }

    takeAnnouncedDates(file->files);
    checkListedFiles(file->files);
    setPhotosFolder(file->photosFolder);
    setDocumentsFolder(file->documentsFolder);
    replaceCoverPhoto(*file);
    // Posted for every main file that decodes, without a test for a change.
    postNotification(NotificationName::coverPhotoChanged, notificationSender());
    {
        std::lock_guard guard(storeLock());
        mainFileRead_ = true;
    }
    // The answer is not needed, as no folder sync depends on it; the call is made for the log
    // entry and the recorded mismatch.
    checkFileDate(file->date, mainFileDate(), "date mismatch for main.b1 - " + name(), false);
}

void RinkData::handleNoticesFile(const platform::Data& body) {
    platform::trace(
        fmt::format("received notices file for {}  {} bytes\n", name(), groupedIntegerString(body.size())));
    DataDecoder decoder(body);
    const auto fileDate = readDate(decoder);
    // Reads on from where readDate stopped, so the two calls cannot be swapped.
    auto notices = decodeNotices(decoder);
    if (!fileDate || !notices) {
        logInvalidData("notices.b1");
        return;
    }
    const platform::TimeInterval date = *fileDate;
    saveReceivedFile(body, "notices.b1", date);
    // Passing no receipt count marks the notices as received, so a cached copy being read at the
    // same time will not replace them. They are shown even if the date check below fails.
    installNotices(std::move(*notices), std::nullopt);
    checkFileDate(date, noticesFileDate(), "date mismatch for notices.b1 - " + name(), false);
}

void RinkData::handlePhotoCollectionFile(const platform::Data& body) {
    platform::trace(fmt::format("received photo collection file for {}  {} bytes\n", name(),
                                groupedIntegerString(body.size())));
    DataDecoder decoder(body);
    const auto fileDate = readDate(decoder);
    auto collection = decodePhotoCollection(decoder);
    if (!fileDate || !collection) {
        logInvalidData("photoCollection.b1");
        return;
    }
    const platform::TimeInterval date = *fileDate;
    saveReceivedFile(body, "photoCollection.b1", date);
    installPhotoCollection(std::move(*collection), std::nullopt);
    // The sync removes files of photos that are not listed, so it runs only when the collection is
    // the announced one. After a mismatch the folder stays as it is.
    if (checkFileDate(date, photosFileDate(), "date mismatch for photoCollection.b1 - " + name(), false))
        syncPhotoFiles();
}

void RinkData::handleDocCollectionFile(const platform::Data& body) {
    platform::trace(
        fmt::format("received document collection file  {} bytes\n", groupedIntegerString(body.size())));
    DataDecoder decoder(body);
    const auto fileDate = readDate(decoder);
    auto collection = decodeDocCollection(decoder);
    if (!fileDate || !collection) {
        logInvalidData("docCollection.b1");
        return;
    }
    const platform::TimeInterval date = *fileDate;
    saveReceivedFile(body, "docCollection.b1", date);
    installDocCollection(std::move(*collection), std::nullopt);
    // As with the photos, files are cleared out only against a collection whose date is confirmed.
    if (checkFileDate(date, docsFileDate(), "date mismatch for docCollection.b1 - " + name(), false))
        syncDocumentFiles();
}

void RinkData::handleSchedulesFile(const std::shared_ptr<Venue>& venue, const platform::Data& body) {
    const std::string fileName = schedulesFileName(venue->venueID);
    platform::trace(fmt::format("received schedules file for {} -- {} {} bytes\n", name(), fileName,
                                groupedIntegerString(body.size())));
    const auto file = SchedulesFile::decode(body);
    if (!file) {
        logInvalidData(fileName);
        return;
    }
    saveReceivedFile(body, fileName, file->date);

    bool read = false;
    {
        std::lock_guard guard(storeLock());
        read = venue->schedulesFilesRead;
    }
    // Called outside the lock scopes, since it reads from disk. The cache may still be unset
    // afterwards, which the merge below allows for.
    if (!read) readSchedulesFile(*venue);
    std::optional<platform::TimeInterval> announced;
    {
        std::lock_guard guard(storeLock());
        // The list is a copy, but the WeeklySchedule objects in it are shared, so known weeks keep
        // their loaded sessions and download status. Weeks that the file does not mention stay in
        // the list.
        auto weeks = venue->schedulesCache.value_or(std::vector<std::shared_ptr<WeeklySchedule>>{});
        for (const DatedFile& entry : file->entries) {
            const auto week = parseVenueFileName(splitPathExtension(entry.name).base);
            if (!week || week->venueID != venue->venueID) continue;
            // Looked up over the whole list, so that a week outside the published range is
            // updated like any other rather than added once more.
            const auto later =
                std::upper_bound(weeks.begin(), weeks.end(), week->weekOf,
                                 [](DayCode code, const auto& held) { return code < held->weekOf; });
            // The list is ascending by weekOf, and upper_bound gives the first later week, so a
            // match can only be the element just before it. With weeks 100 and 200 held, entry 100
            // updates the first one's date, while entry 150 is inserted between them.
            if (later != weeks.begin() && (*(later - 1))->weekOf == week->weekOf)
                (*(later - 1))->fileDate = entry.date;
            else
                weeks.insert(later, std::make_shared<WeeklySchedule>(venue, week->weekOf, entry.date));
        }
        venue->schedulesCache = std::move(weeks);
        venue->schedulesFilesRead = true;
        // Copied under the lock, for use in the date check after it is released.
        announced = venue->schedulesFileDate;
    }
    postNotification(NotificationName::schedulesChanged, notificationSender());
    const std::string firstLine =
        "date mismatch for " + fileName + " - " + name() + " (" + venue->title() + ")";
    if (checkFileDate(file->date, announced, firstLine, true)) syncWeeklyFiles(venue);
}

void RinkData::handleWeeklyFile(const std::shared_ptr<WeeklySchedule>& week, const platform::Data& body) {
    const auto venue = week->venue.lock();
    // The week holds its venue weakly. If the venue was dropped while the download ran, the body
    // is discarded and nothing is saved.
    if (!venue) return;
    const std::int64_t venueID = venue->venueID;
    const std::string fileName = WeeklySchedule::fileName(venueID, week->weekOf);
    platform::trace(fmt::format("received weekly schedule file for {} ({}) {} {} bytes\n", name(),
                                venue->title(), fileName, groupedIntegerString(body.size())));
    DataDecoder decoder(body);
    const auto fileDate = readDate(decoder);
    auto items = WeekSessions::decode(decoder, week);
    if (!fileDate || !items) {
        {
            std::lock_guard guard(storeLock());
            // Ends the requested state, so the week does not appear to be loading forever.
            // Sessions decoded earlier stay in cachedItems.
            week->downloadStatus = DownloadStatus::invalidData();
        }
        postWeeklyScheduleChanged(venueID, week->weekOf);
        logInvalidData(fileName);
        return;
    }
    const platform::TimeInterval date = *fileDate;
    saveReceivedFile(body, fileName, date);
    platform::TimeInterval announced = 0;
    {
        std::lock_guard guard(storeLock());
        week->cachedItems = std::move(items);
        week->downloadStatus = DownloadStatus::idle();
        // A week has an announced date as a plain value, so the check below compares in every case
        // and has no unset date to let pass.
        announced = week->fileDate;
    }
    postWeeklyScheduleChanged(venueID, week->weekOf);
    checkFileDate(date, announced, "date mismatch for " + fileName + " - " + name(), false);
}
