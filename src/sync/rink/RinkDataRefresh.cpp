/*
 * Refreshes one rink's data as a chain that starts with the master file. That file brings the main
 * file's date, which decides whether the main file is requested or the cached one serves, and
 * updateMain() then compares the dependent files with their announced dates. Requests go through
 * requestDataFile(), which builds the address, starts the fetch and passes the body to the handler
 * it was given. Cached files lie in supportFolder, and their modification dates are what is
 * matched with the server's. storeLock() guards the stored dates and is released before the next
 * step of the chain.
 */
#include "sync/rink/RinkData.h"

#include "platform/core/Trace.h"
#include "platform/core/Url.h"
#include "sync/dates/TextFormat.h"
#include "sync/dates/TimeText.h"
#include "sync/files/MasterFile.h"
#include "sync/files/ServerUrl.h"
#include "sync/files/VenueFileName.h"
#include "sync/local/LocalFiles.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/RinkListOwner.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkDataOwner.h"

#include <fmt/format.h>

// Only starts the chain: the later steps run from the handlers as the answers come in.
void RinkData::performRefresh() {
    if (!beginRefresh()) return;
    platform::trace("----- performRefresh for " + name() + "\n");
    requestMasterFile();
}

// Empty when the rink has no info. Both parts are read under one hold of the list's lock, so a
// change made under that lock cannot pair an old server with a new path.
std::optional<RinkData::ServerLocation> RinkData::serverLocation() const {
    const auto info = rinkInfo();
    if (!info) return std::nullopt;
    const RinkListOwner* owner = rinkListOwner();
    if (!owner) return ServerLocation{info->serverUrl, info->dataPath};
    std::lock_guard guard(owner->rinkListLock());
    return ServerLocation{info->serverUrl, info->dataPath};
}

std::optional<std::string> RinkData::fileURL(const ServerLocation& location, const std::string& fileName) {
    const auto base = appendingServerPath(location.serverUrl, location.dataPath);
    if (!base) return std::nullopt;
    return platform::Url::appendingPathComponent(*base, fileName);
}

void RinkData::requestDataFile(const std::string& fileName, Handler handler) {
    // A rink that has left the rink list is not fetched any more.
    const auto location = serverLocation();
    if (!location) return;
    const auto url = fileURL(*location, fileName);
    if (!url) {
        // There is no URL to name here, so the refused request is described by its plain parts.
        refuseRequest(joinNonEmpty(location->serverUrl, location->dataPath, "/") + "/" + fileName);
        return;
    }
    // The callback owns copies of the URL and the handler, since the locals are gone once this
    // call returns.
    fetch(*url, [this, url = *url, handler = std::move(handler)](const Response& response) {
        handleResponse(response, url, handler);
    });
}

void RinkData::requestMasterFile() {
    requestDataFile("master.b1", [this](const platform::Data& body) { handleMasterFile(body); });
}

void RinkData::requestMainFile() {
    requestDataFile("main.b1", [this](const platform::Data& body) { handleMainFile(body); });
}

void RinkData::requestNoticesFile() {
    requestDataFile("notices.b1", [this](const platform::Data& body) { handleNoticesFile(body); });
}

void RinkData::requestPhotoCollectionFile() {
    requestDataFile("photoCollection.b1",
                    [this](const platform::Data& body) { handlePhotoCollectionFile(body); });
}

void RinkData::requestDocCollectionFile() {
    requestDataFile("docCollection.b1",
                    [this](const platform::Data& body) { handleDocCollectionFile(body); });
}

// The callback shares ownership of the venue, so it is still there for the answer if the list
// drops it meanwhile.
void RinkData::requestSchedulesFile(const std::shared_ptr<Venue>& venue) {
    requestDataFile(schedulesFileName(venue->venueID),
                    [this, venue](const platform::Data& body) { handleSchedulesFile(venue, body); });
}

void RinkData::handleMasterFile(const platform::Data& body) {
    platform::trace(
        fmt::format("received master file for {}  {} bytes\n", name(), groupedIntegerString(body.size())));
    const auto master = MasterFile::decode(body);
    // A body that does not decode ends the chain here and leaves the stored main file date as it
    // was.
    if (!master) {
        logInvalidData("master.b1");
        return;
    }
    {
        // The lock ends with this block because updateMain() takes it again.
        std::lock_guard guard(storeLock());
        mainFileDate_ = master->mainFileDate;
    }
    // A name that is no plain file name never names a cached file.
    const platform::TimeInterval cached = isPlainFileName(master->mainFileName)
                                              ? fileModificationInterval(supportFolder / master->mainFileName)
                                              : 0;
    // Any difference counts, not just a newer date: a cached 1000 against an announced 900 leads
    // to a request just as 1100 would.
    if (cached != master->mainFileDate)
        requestMainFile();
    else
        updateMain();
}

// A file that is not cached is left alone. An equal date runs current, which may be empty;
// anything else runs stale, which must be given. With no announced date a cached file is stale, as
// a date never equals an empty optional.
void RinkData::checkCachedFile(const std::string& fileName, std::optional<platform::TimeInterval> announced,
                               const std::function<void()>& current, const std::function<void()>& stale) {
    const auto date = fileModificationDate(supportFolder / fileName);
    if (!date) return;
    if (*date == announced) {
        if (current) current();
    } else {
        stale();
    }
}

void RinkData::updateMain() {
    platform::trace("updateMain for " + name() + "\n");
    // The venues walked below come from the main file, so it has to be read first.
    if (!mainFileRead()) readMainFile();
    for (const auto& venue : venues()) {
        std::optional<platform::TimeInterval> announced;
        {
            // Copied out under the lock, which must be free again when syncWeeklyFiles() takes it.
            std::lock_guard guard(storeLock());
            announced = venue->schedulesFileDate;
        }
        // The callbacks may capture by reference because checkCachedFile() runs them before it
        // returns.
        checkCachedFile(
            schedulesFileName(venue->venueID), announced, [&] { syncWeeklyFiles(venue); },
            [&] { requestSchedulesFile(venue); });
    }
    // Notices have no files of their own to sync, hence no step for the current case.
    checkCachedFile("notices.b1", noticesFileDate(), nullptr, [this] { requestNoticesFile(); });
    checkCachedFile(
        "photoCollection.b1", photosFileDate(), [this] { syncPhotoFiles(); },
        [this] { requestPhotoCollectionFile(); });
    checkCachedFile(
        "docCollection.b1", docsFileDate(), [this] { syncDocumentFiles(); },
        [this] { requestDocCollectionFile(); });
}

std::optional<platform::TimeInterval> RinkData::nextRefreshTime(const RefreshState& state,
                                                                platform::TimeInterval now) const {
    // At launch a rink whose saved state holds an error or a mismatch is refreshed at once.
    const RinkDataOwner* owner = rinkDataOwner();
    // After the launch the same error no longer matters here, and DataSource alone sets the time.
    if (owner && owner->appIsLaunching() && (state.errorCode != ErrorCode::noError || state.mismatchError))
        return std::nullopt;
    return DataSource::nextRefreshTime(state, now);
}

void RinkData::traceNextRefresh(platform::TimeInterval interval) const {
    platform::trace("next refresh for " + name() + " in " + elapsedTimeString(interval) + "\n");
}
