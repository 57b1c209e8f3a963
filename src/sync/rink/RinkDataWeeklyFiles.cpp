/*
 * Brings the weekly schedule files of a venue in line with the dates the server announced, and
 * clears files from the support folder that no longer belong there. syncWeeklyFiles() walks the
 * cached weeks and passes the stale or failed ones to requestWeeklySchedule(), whose answer comes
 * back through handleWeeklyResponse(). The week's downloadStatus ties these together: it records
 * the request and its outcome and decides whether the next sync asks again. Status, week list and
 * range are accessed under storeLock(), which is released before a change is posted.
 */
#include "sync/rink/RinkData.h"

#include "platform/core/FileManager.h"
#include "platform/core/Trace.h"
#include "sync/dates/TextFormat.h"
#include "sync/files/VenueFileName.h"
#include "sync/local/LocalFiles.h"
#include "sync/records/Venue.h"
#include "sync/records/WeeklySchedule.h"

#include <algorithm>

// The file name the records pass is the canonical one built from the venue's ID and the week,
// which is what is requested and saved.
void RinkData::requestWeeklySchedule(const std::shared_ptr<WeeklySchedule>& week, const std::string&) {
    const auto location = serverLocation();
    // A week whose venue has left the list is not fetched.
    const auto venue = week->venue.lock();
    if (!location || !venue) return;
    const std::int64_t venueID = venue->venueID;
    const std::string fileName = WeeklySchedule::fileName(venueID, week->weekOf);
    const auto url = fileURL(*location, fileName);
    // The status is stored before the change is posted, so whoever reacts to the post reads the
    // failure and not the previous state.
    if (!url) {
        {
            std::lock_guard guard(storeLock());
            week->downloadStatus = DownloadStatus::noResponse("Invalid URL");
        }
        postWeeklyScheduleChanged(venueID, week->weekOf);
        refuseRequest(joinNonEmpty(location->serverUrl, location->dataPath, "/") + "/" + fileName);
        return;
    }
    // The week refers to its venue without owning it; the venue is kept until the answer is
    // handled, though a main file received meanwhile may drop it from the list.
    const auto result = fetch(
        *url,
        [this, url = *url, week, venue](const Response& response) {
            handleWeeklyResponse(response, url, week);
        },
        [this, &week] {
            std::lock_guard guard(storeLock());
            week->downloadStatus = DownloadStatus::requested();
        });
    if (result == FetchResult::started) postWeeklyScheduleChanged(venueID, week->weekOf);
}

void RinkData::handleWeeklyResponse(const Response& response, const std::string& url,
                                    const std::shared_ptr<WeeklySchedule>& week) {
    handleDownloadResponse(
        response, url, [this, &week](const platform::Data& body) { handleWeeklyFile(week, body); },
        [this, &week](const DownloadStatus& status) {
            {
                std::lock_guard guard(storeLock());
                week->downloadStatus = status;
            }
            // The venue held by the request's callback is what lock() finds here; without a venue
            // there is no ID to post under.
            if (const auto venue = week->venue.lock())
                postWeeklyScheduleChanged(venue->venueID, week->weekOf);
        });
}

void RinkData::syncWeeklyFiles(const std::shared_ptr<Venue>& venue) {
    bool read = false;
    {
        std::lock_guard guard(storeLock());
        read = venue->schedulesFilesRead;
    }
    // Read outside the lock, and before the copy below, so that the copy sees the weeks it brings
    // in.
    if (!read) readSchedulesFile(*venue);

    std::optional<std::vector<std::shared_ptr<WeeklySchedule>>> weeks;
    DayCode first = 0;
    DayCode last = 0;
    {
        std::lock_guard guard(storeLock());
        // The loop runs over this copy, so erasing from the venue's own list does not disturb it.
        weeks = venue->schedulesCache;
        first = firstWeek_;
        last = lastWeek_;
    }
    if (weeks) {
        const DayCode thisWeek = weekStart(currentDayCode());
        const DayCode nextWeek = addDays(thisWeek, 7);
        for (const auto& week : *weeks) {
            // Both ends belong to the range: a week equal to first or last stays.
            if (week->weekOf < first || week->weekOf > last) {
                std::lock_guard guard(storeLock());
                // The cache is tested again because it may have been reset since the copy was
                // made. The week is found by pointer, so another object for the same week stays.
                if (auto& held = venue->schedulesCache)
                    held->erase(std::remove(held->begin(), held->end(), week), held->end());
                continue;
            }
            DownloadStatus status;
            platform::TimeInterval announced = 0;
            {
                std::lock_guard guard(storeLock());
                status = week->downloadStatus;
                announced = week->fileDate;
            }
            const std::string fileName = WeeklySchedule::fileName(venue->venueID, week->weekOf);
            switch (status.state) {
            // A file that did not decode counts as stale: the server may have mended it since.
            case DownloadStatus::State::invalidResponse:
            case DownloadStatus::State::noResponse:
            case DownloadStatus::State::invalidData:
                requestWeeklySchedule(week, fileName);
                break;
            case DownloadStatus::State::requested:
                break;
            case DownloadStatus::State::idle: {
                const auto date = fileModificationDate(supportFolder / fileName);
                const bool shownSoon = week->weekOf == thisWeek || week->weekOf == nextWeek;
                // This week and the next are fetched even when no file exists, since an empty date
                // differs from the announced one. Other weeks are only updated: with 500
                // announced, a file dated 400 is requested for any week, a missing file only for
                // these two.
                if (shownSoon ? date != announced : date && *date != announced)
                    requestWeeklySchedule(week, fileName);
                break;
            }
            }
        }
    }

    // Weekly files outside the range, and files of a venue left behind by an interrupted write.
    const auto entries = platform::FileManager::contentsOfDirectory(supportFolder);
    if (!entries) return;
    for (const auto& entry : *entries) {
        if (entry.isDirectory) continue;
        const PathExtension outer = splitPathExtension(entry.name);
        // Two extensions are split off so that a weekly file with a further suffix is still
        // recognised by its week.
        const auto week = parseVenueFileName(splitPathExtension(outer.base).base);
        bool remove = false;
        if (week) {
            // The venue in the name is not compared, so syncing one venue also clears other
            // venues' weeks outside the range. A further suffix removes a file even inside it.
            remove = week->weekOf < first || week->weekOf > last || outer.extension != "b1";
        } else {
            const std::string_view base = outer.base;
            const std::size_t dot = base.find('.');
            // True for exactly one dot left after the outer extension: "venue7.b1.x" goes, while
            // "venue7.b1" stays because its base has no dot.
            remove = dot != std::string_view::npos && base.find('.', dot + 1) == std::string_view::npos &&
                     base.starts_with("venue");
        }
        if (!remove) continue;
        const std::filesystem::path file = supportFolder / entry.name;
        platform::trace("removing file: " + file.string() + "\n");
        platform::FileManager::removeItem(file);
    }
}
