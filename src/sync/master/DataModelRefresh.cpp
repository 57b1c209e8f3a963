/*
 * Runs the master refresh and takes in what the server sends. performRefresh fetches root.b1;
 * readRootData stores the announced versions and file dates, raises any update alert and requests
 * defs.b1 and rinks.b1 where the local date differs. Their handlers decode first, then save the
 * file, swap the new data in under the source lock, post notifications and compare dates. The
 * flags for a manual refresh, an update check and a changed server URL steer this path, and they
 * too are touched only under that lock. Failures pass through the report methods, which show an
 * alert just for a manual refresh.
 */
#include "sync/master/DataModel.h"

#include "platform/core/HttpStatusText.h"
#include "platform/core/Image.h"
#include "platform/core/MainThread.h"
#include "platform/core/Trace.h"
#include "platform/core/Url.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"
#include "sync/dates/TextFormat.h"
#include "sync/dates/TimeText.h"
#include "sync/files/DefsFile.h"
#include "sync/files/RootFile.h"
#include "sync/files/ServerUrl.h"
#include "sync/local/AppErrorLog.h"
#include "sync/local/AppSupport.h"
#include "sync/local/LocalFiles.h"
#include "sync/master/RinkListMerge.h"
#include "sync/master/UpdateCheck.h"
#include "sync/notifications/AlertPresenter.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/notifications/UrlOpener.h"
#include "sync/records/RinkInfo.h"

#include <fmt/format.h>

namespace {

void traceReceived(const char* what, std::size_t byteCount) {
    platform::trace(fmt::format("received {}  {} bytes\n", what, groupedIntegerString(byteCount)));
}

// Opens the update page from the new-version alert, and only a web page.
void showNewVersionAlert(const AlertRequest& alert, const std::string& url) {
    // The handler has its own copy of url, so it does not depend on the caller's string. Any
    // button but the first does nothing.
    presentAlert(alert, [url](int button) {
        if (button != 0 || !platform::Url::isHttpUrl(url)) return;
        if (UrlOpener* opener = urlOpener()) opener->openUrl(url);
    });
}

} // namespace

std::string DataModel::name() const {
    return "Rink List and Related Information";
}

void DataModel::performRefresh() {
    {
        std::lock_guard guard(sourceLock());
        // Starting and taking the URL happen under one lock, which setServerURL also holds for its
        // check: a new URL is either used by this refresh or marked for one more. When a refresh
        // already runs, this returns with the manual flag still set, so a failure of the running
        // one is shown to the user.
        if (!beginRefresh()) return;
        // This refresh uses the server URL as it is now, to its end.
        refreshForNewServerURL = false;
        refreshServerURL = glissaraServerURL_;
    }
    platform::trace("----- performRefresh for master data\n");
    requestServerFile("root.b1", [this](const platform::Data& body) { readRootData(body); });
}

void DataModel::fireRefresh() {
    {
        std::lock_guard guard(sourceLock());
        // The refresh that follows a changed server URL counts as the user's own. The flag must be
        // read here, because performRefresh clears it.
        if (refreshForNewServerURL) isManualRefresh = true;
    }
    performRefresh();
}

void DataModel::refreshNow() {
    clearRefreshTimer();
    {
        std::lock_guard guard(sourceLock());
        isManualRefresh = true;
    }
    performRefresh();
}

void DataModel::checkForAppUpdate() {
    clearRefreshTimer();
    {
        std::lock_guard guard(sourceLock());
        isManualRefresh = true;
        isCheckForAppUpdate = true;
    }
    performRefresh();
}

bool DataModel::setServerURL(const std::string& url) {
    if (!isServerURL(url)) return false;
    {
        std::lock_guard guard(sourceLock());
        // The URL already in use is a success, but starts no refresh.
        if (url == glissaraServerURL_) return true;
        glissaraServerURL_ = url;
        if (refreshInProgress()) {
            refreshForNewServerURL = true;
            return true;
        }
    }
    platform::trace("Begin refresh\n");
    refreshNow();
    return true;
}

std::optional<platform::TimeInterval> DataModel::nextRefreshTime(const RefreshState& state,
                                                                 platform::TimeInterval now) const {
    bool launching = false;
    bool updateRequired = false;
    bool newServerURL = false;
    {
        // The flags are copied out so that the base class is asked after this lock is released.
        std::lock_guard guard(sourceLock());
        launching = appIsLaunching_;
        updateRequired = applicationUpdateRequired_;
        newServerURL = refreshForNewServerURL;
    }
    // At launch a saved connection error or a required update brings a refresh at once.
    if (launching && (state.errorCode == ErrorCode::connectionError || updateRequired)) return std::nullopt;
    // Due at once, but only when the running refresh has ended; until then the base class decides.
    if (newServerURL && !state.refreshInProgress) return now;
    return DataSource::nextRefreshTime(state, now);
}

void DataModel::traceNextRefresh(platform::TimeInterval interval) const {
    platform::trace("next master refresh in " + elapsedTimeString(interval) + "\n");
}

void DataModel::requestServerFile(const std::string& path, Handler handler) {
    std::string base;
    {
        // A running refresh fetches all its files from the server it started with.
        std::lock_guard guard(sourceLock());
        // If the URL changes from A to B during a refresh, defs.b1 still comes from A like
        // root.b1, and so does a logo requested meanwhile. With no refresh running, a logo comes
        // from B.
        base = refreshInProgress() ? refreshServerURL : glissaraServerURL_;
    }
    const auto url = appendingServerPath(base, path);
    // Without a usable URL nothing is fetched and the handler is dropped; refuseRequest gets the
    // joined text instead.
    if (!url) {
        refuseRequest(base + "/" + path);
        return;
    }
    fetch(*url, [this, url = *url, handler = std::move(handler)](const Response& response) {
        handleResponse(response, url, handler);
    });
}

void DataModel::downloadLogo(const std::shared_ptr<RinkInfo>& rink) {
    requestLogo(rink, Logo::light);
}

void DataModel::downloadDarkLogo(const std::shared_ptr<RinkInfo>& rink) {
    requestLogo(rink, Logo::dark);
}

void DataModel::requestLogo(const std::shared_ptr<RinkInfo>& rink, Logo logo) {
    // Rink 42 gives logos/42.png or logos/42-dark.png. The closure holds the record, so it
    // outlives the wait for the answer.
    const std::string path = fmt::format("logos/{}{}.png", rink->rinkID, logo == Logo::dark ? "-dark" : "");
    requestServerFile(path, [this, rink, logo](const platform::Data& body) { saveLogo(body, rink, logo); });
}

bool DataModel::takeManualRefresh() {
    // Reading and clearing under one lock lets just one of several failures see true, so one
    // manual refresh shows at most one failure alert.
    std::lock_guard guard(sourceLock());
    const bool manual = isManualRefresh;
    isManualRefresh = false;
    isCheckForAppUpdate = false;
    return manual;
}

void DataModel::presentRefreshFailure(const std::string& informativeText) {
    if (takeManualRefresh()) presentAlert({"Refresh Failed", informativeText, {"OK"}});
}

void DataModel::reportHTTPError(int statusCode, const std::string& url) {
    // The base class handles the error first, whether or not an alert follows.
    DataSource::reportHTTPError(statusCode, url);
    presentRefreshFailure(fmt::format("{}\n{}", statusCode, httpErrorEntry(statusCode, url).message));
}

void DataModel::reportTransportError(const std::optional<platform::UrlError>& error, const std::string& url) {
    DataSource::reportTransportError(error, url);
    const ErrorEntry entry = transportErrorEntry(error, url);
    presentRefreshFailure(std::string(errorCodeLabel(entry.code)) + "\n" + entry.message);
}

void DataModel::logInvalidData(const std::string& fileName) {
    logError(ErrorCode::invalidData, "Invalid data for " + fileName);
}

bool DataModel::checkFileDate(const std::string& fileName, platform::TimeInterval fileDate,
                              std::optional<platform::TimeInterval> announced) {
    // With no announced date there is nothing to compare, which counts as a match. Dates are
    // compared exactly. A mismatch is logged and recorded, but the data stays in use: both callers
    // have already put it in place and ignore the result.
    if (!announced || *announced == fileDate) return true;
    if (const auto log = appErrorLog())
        log->log("date mismatch for " + fileName + "    modified  " + dateTimeString(fileDate) +
                 "    expected  " + dateTimeString(*announced));
    recordMismatch();
    return false;
}

void DataModel::readRootData(const platform::Data& body) {
    traceReceived("root file", body.size());
    DataDecoder decoder(body);
    const auto root = RootFile::decode(decoder);
    if (!root) {
        logInvalidData("root.b1");
        // An unreadable root file changes no version or date. The manual request ends here without
        // an alert.
        takeManualRefresh();
        return;
    }

    // The two false values and the final 0 are placeholders, filled in under the lock below. The
    // check then runs on copies, unlocked, and its reminder date is stored for the next one.
    UpdateCheck::Input input{
        root->currentVersion, root->minimumVersion, false, false, currentDay().load(), 0};
    {
        std::lock_guard guard(sourceLock());
        applicationUpdateURL_ = root->updateURL;
        currentVersion_ = root->currentVersion;
        minimumVersion_ = root->minimumVersion;
        input.isManualRefresh = isManualRefresh;
        input.isCheckForAppUpdate = isCheckForAppUpdate;
        input.reminderDueDate = updateReminderDueDate_;
    }
    const UpdateCheck check = UpdateCheck::evaluate(input);
    {
        std::lock_guard guard(sourceLock());
        applicationUpdateAvailable_ = check.updateAvailable;
        applicationUpdateRequired_ = check.updateRequired;
        updateReminderDueDate_ = check.reminderDueDate;
    }
    if (check.updateAvailable)
        platform::trace(std::string(newVersionMessage) + "\n" + check.newVersionText + "\n");
    if (check.alert) {
        if (check.alertOffersUpdate)
            showNewVersionAlert(*check.alert, root->updateURL);
        else
            presentAlert(*check.alert);
    }

    const std::filesystem::path appSupport = appSupportURL();
    for (const DatedFile& entry : root->fileDates) {
        const std::string& name = entry.name;
        const platform::TimeInterval date = entry.date;
        const bool defs = name == "defs.b1";
        if (!defs && name != "rinks.b1") continue;
        {
            // The announced date goes in before the request, since the file's handler compares
            // against it.
            std::lock_guard guard(sourceLock());
            (defs ? defsFileDate_ : rinksFileDate_) = date;
        }
        // Equal dates mean the local copy is the announced one. This relies on the handlers
        // passing the file's own date to saveFile: a copy dated 1000 is skipped when 1000 is
        // announced and requested again when 2000 is.
        if (fileModificationDate(appSupport / name) == date) continue;
        if (defs)
            requestServerFile(name, [this](const platform::Data& bytes) { readDefsData(bytes); });
        else
            requestServerFile(name, [this](const platform::Data& bytes) { readRinksData(bytes); });
    }
    // The user's request ends with the root file. A later failure of defs.b1 or rinks.b1 is still
    // reported through the base class, but brings no alert.
    takeManualRefresh();
}

void DataModel::readDefsData(const platform::Data& body) {
    traceReceived("defs file", body.size());
    DataDecoder decoder(body);
    auto file = DefsFile::decode(decoder);
    if (!file) {
        logInvalidData("defs.b1");
        return;
    }
    // Saved only after decoding has succeeded, so a damaged body does not replace the cached file.
    saveFile(body, "defs.b1", appSupportURL(), file->date);
    bool namesChanged = false;
    bool colorsChanged = false;
    {
        std::lock_guard guard(sourceLock());
        namesChanged = sessionKinds.setNames(std::move(file->names));
        colorsChanged = sessionKinds.setColors(std::move(file->colors));
    }
    // Posted after the lock is released, and only for the part that really changed.
    if (namesChanged) postNotification(NotificationName::scheduleNamesChanged, notificationSender());
    if (colorsChanged) postNotification(NotificationName::scheduleColorsChanged, notificationSender());
    checkFileDate("defs.b1", file->date, defsFileDate());
}

void DataModel::readRinksData(const platform::Data& body) {
    traceReceived("rink list file", body.size());
    DataDecoder decoder(body);
    auto file = RinksFile::decode(decoder);
    if (!file) {
        logInvalidData("rinks.b1");
        return;
    }
    const std::filesystem::path appSupport = appSupportURL();
    saveFile(body, "rinks.b1", appSupport, file->date);
    // Only this queue replaces the list, so the merge can run outside the lock; the updated
    // records take the lock themselves, and the new list goes in place at once.
    auto merged = RinkListMerge::merge(rinkList(), std::move(file->rinks));
    {
        std::lock_guard guard(sourceLock());
        rinkList_ = std::move(merged.list);
    }
    if (merged.changed) {
        // The order matters: cleanupAppSupportFolder keeps what belongs to a rink with a store, so
        // the stores of deleted rinks must go first. Observers are told last, when list, stores
        // and folder agree.
        removeDeletedRecentRinks();
        cleanupAppSupportFolder(appSupport);
        postNotification(NotificationName::rinkListChanged, notificationSender());
    }
    checkFileDate("rinks.b1", file->date, rinksFileDate());
}

void DataModel::saveLogo(const platform::Data& bytes, const std::shared_ptr<RinkInfo>& rink, Logo logo) {
    auto image = std::make_shared<const platform::Image>(bytes);
    // Bytes that are no image leave the logo cache as it is.
    if (!image->isValid()) return;
    std::optional<platform::TimeInterval> date;
    {
        // The image was decoded before taking the lock. The date is read together with the swap,
        // so the file can be written unlocked afterwards.
        std::lock_guard guard(sourceLock());
        if (logo == Logo::dark) {
            rink->cachedDarkLogoImage = std::move(image);
            date = rink->darkLogoFileDate;
        } else {
            rink->cachedLogoImage = std::move(image);
            date = rink->logoFileDate;
        }
    }
    saveFile(bytes, fmt::format("{}{}.png", rink->rinkID, logo == Logo::dark ? "-dark" : ""),
             appSupportURL() / "logos", date);
    // A typed null, because a bare nullptr would also fit the shared_ptr senders used above.
    // Observers find the rink by the rinkID entry.
    const void* noObject = nullptr;
    postNotification(NotificationName::rinkLogoChanged, noObject, {{"rinkID", rink->rinkID}});
}
