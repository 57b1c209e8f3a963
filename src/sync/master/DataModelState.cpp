/*
 * Moves the data model's lasting state between memory, a dictionary of saved values and files in
 * the support folder. Restoring puts the server URL and refresh state in place first, then the
 * session kinds and the rink list, and last the recent rinks, which are matched against that list.
 * Saving first stops requests and timers, then purges and tidies, and only then writes the keys.
 * The rink list and the recent rinks are shared state: they are replaced or filtered under
 * sourceLock(), while calls into the single stores are made outside it.
 */
#include "sync/master/DataModel.h"

#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "platform/core/MainThread.h"
#include "platform/core/Trace.h"
#include "sync/dates/TextFormat.h"
#include "sync/files/DefsFile.h"
#include "sync/files/RinksFile2.h"
#include "sync/files/ServerUrl.h"
#include "sync/local/AppSupport.h"
#include "sync/local/AppSupportUpkeep.h"
#include "sync/master/RinkListMerge.h"
#include "sync/master/RinkListSearch.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <system_error>

using platform::Value;

namespace {

// The result points into the dictionary and is good only while that entry stays there. A missing
// key gives null, which the four readers below accept.
const Value* valueFor(const Value::Dictionary& state, const char* key) {
    const auto found = state.find(key);
    return found == state.end() ? nullptr : &found->second;
}

// A missing value and one that has no text both come out as none, so the caller needs a single
// fallback such as value_or("").
std::optional<std::string> stringOf(const Value* value) {
    const std::string* text = value ? value->asString() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<platform::TimeInterval> dateOf(const Value* value) {
    return value ? value->asDate() : std::nullopt;
}

std::optional<bool> boolOf(const Value* value) {
    return value ? value->asBool() : std::nullopt;
}

std::optional<std::int64_t> integerOf(const Value* value) {
    return value ? value->asInt() : std::nullopt;
}

// A date that is none leaves no key.
void putDate(Value::Dictionary& state, const char* key, std::optional<platform::TimeInterval> date) {
    // The dictionary may still hold a date from an earlier save. Without the erase, that old date
    // would come back at the next restore.
    if (date)
        state.insert_or_assign(key, Value::fromDate(*date));
    else
        state.erase(key);
}

} // namespace

// The lock is taken in short blocks instead of once for the whole method, because the steps in
// between take it themselves. appIsLaunching_ stays true from before the first file is read until
// the timers are set.
void DataModel::restoreState(const Value::Dictionary& state) {
    // Writes that a kill interrupted leave hidden temporary files that nothing else removes.
    removeAtomicWriteTemporaries(appSupportURL());
    {
        std::lock_guard guard(sourceLock());
        appIsLaunching_ = true;
        // The saved server first, so that what the cached files lack comes from the user's server.
        const auto url = stringOf(valueFor(state, "glissaraServerURL"));
        // A saved text that isServerURL rejects is ignored, and the URL already in the model stays
        // in use.
        if (url && isServerURL(*url)) glissaraServerURL_ = *url;
    }
    // The refresh state goes in place before any request is registered in it.
    restoreKeys(state);
    readDefsFile();
    readRinksFile();
    // Has to follow readRinksFile: a saved store is kept only if rinkInfo finds an entry for its
    // ID.
    restoreRecentRinks(valueFor(state, "recentRinks"));
    // The callback uses a bare this, so the timer must be invalidated before the model goes away.
    // saveState does that.
    freeMemoryTimer_ =
        platform::Timer::schedule(freeMemoryInterval, true, [this](platform::Timer&) { freeMemory(); });
    setRefreshTimer();
    std::lock_guard guard(sourceLock());
    appIsLaunching_ = false;
}

// A missing file and one that does not decode are treated alike: the server is asked, and
// sessionKinds stays as it is until readDefsData handles the answer.
void DataModel::readDefsFile() {
    const auto bytes = platform::FileManager::readFile(appSupportURL() / "defs.b1");
    std::optional<DefsFile> file;
    if (bytes) {
        DataDecoder decoder(*bytes);
        file = DefsFile::decode(decoder);
    }
    if (!file) {
        requestServerFile("defs.b1", [this](const platform::Data& body) { readDefsData(body); });
        return;
    }
    // One lock spans both setters, so that code reading under the same lock never sees new names
    // beside old colors.
    std::lock_guard guard(sourceLock());
    sessionKinds.setNames(std::move(file->names));
    sessionKinds.setColors(std::move(file->colors));
}

// There are three outcomes. A file that decodes replaces the list and no request is made. A file
// that is there but cannot be used leads to the request alone. With no file, the older JSON list
// fills the gap first, and the request is still made.
void DataModel::readRinksFile() {
    const std::filesystem::path file = appSupportURL() / "rinks.b1";
    const auto bytes = platform::FileManager::readFile(file);
    std::optional<RinksFile> rinks;
    if (bytes) {
        DataDecoder decoder(*bytes);
        rinks = RinksFile::decode(decoder);
    }
    if (rinks) {
        replaceRinkList(std::move(rinks->rinks));
        return;
    }
    // The older list is read only when there is no list file at all.
    std::error_code code;
    // symlink_status looks at the entry itself, so even a link whose target is gone counts as a
    // list file. The error code argument keeps a failed lookup from throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, code)))
        readRinksJSON(appSupportURL() / "rinks2.json");
    requestServerFile("rinks.b1", [this](const platform::Data& body) { readRinksData(body); });
}

// Each failure returns with the list untouched; the caller asks the server whether or not this
// succeeds.
void DataModel::readRinksJSON(const std::filesystem::path& file) {
    const auto bytes = platform::FileManager::readFile(file);
    if (!bytes) return;
    auto rinks = RinksFile2::decode(*bytes);
    if (!rinks) return;
    platform::trace("read file: rinks2.json " + groupedIntegerString(bytes->size()) + " bytes\n");
    replaceRinkList(std::move(rinks->rinks));
}

// Makes a new RinkInfo for each record, unlike RinkListMerge::merge, which keeps the objects
// already listed. Code holding an older RinkInfo therefore keeps an object that is no longer in
// the list. The sorting is required, because searchByRinkID halves the list by ID.
void DataModel::replaceRinkList(std::vector<RinkRecord> records) {
    sortAndDedupe(records);
    std::vector<std::shared_ptr<RinkInfo>> list;
    list.reserve(records.size());
    for (RinkRecord& record : records)
        list.push_back(std::make_shared<RinkInfo>(record.rinkID, std::move(record.fields)));
    // Taken only for the exchange, after the list has been built in full.
    std::lock_guard guard(sourceLock());
    rinkList_ = std::move(list);
}

// A value that is missing or not an array, or one element that does not decode, leaves
// recentRinks_ as it was. After that point stores are judged singly: a repeated or unlisted rink
// is dropped and the rest are kept.
void DataModel::restoreRecentRinks(const Value* saved) {
    const Value::Array* array = saved ? saved->asArray() : nullptr;
    if (!array) return;
    std::vector<std::shared_ptr<RinkData>> rinks;
    for (const Value& each : *array) {
        auto rink = RinkData::decode(each);
        // Only a list of stores counts.
        if (!rink) return;
        rinks.push_back(std::move(rink));
    }
    // std::unique compares neighbours only, so equal IDs must be brought together first. The sort
    // is stable, which makes the store saved first the one that survives: IDs 8, 5, 8 become 5, 8
    // with the earlier 8.
    std::stable_sort(rinks.begin(), rinks.end(),
                     [](const auto& a, const auto& b) { return a->rinkID < b->rinkID; });
    rinks.erase(std::unique(rinks.begin(), rinks.end(),
                            [](const auto& a, const auto& b) { return a->rinkID == b->rinkID; }),
                rinks.end());
    std::vector<std::shared_ptr<RinkData>> kept;
    for (const auto& rink : rinks) {
        const auto info = rinkInfo(rink->rinkID);
        if (!info) continue;
        // The store gets its info before it is published in recentRinks_ below.
        rink->setRinkInfo(info);
        kept.push_back(rink);
    }
    {
        std::lock_guard guard(sourceLock());
        // Copied, not moved, because the loop below still walks kept to set the timers after the
        // lock is released.
        recentRinks_ = kept;
    }
    for (auto each = kept.rbegin(); each != kept.rend(); ++each)
        (*each)->setRefreshTimer();
}

// Each key falls back on its own, so a dictionary from which some keys are missing still restores
// the others.
void DataModel::restoreKeys(const Value::Dictionary& state) {
    RefreshState refresh;
    refresh.lastRefreshTimeStamp = dateOf(valueFor(state, "lastRefreshTimeStamp"));
    refresh.errorTimeStamp = dateOf(valueFor(state, "errorTimeStamp"));
    refresh.errorLog = stringOf(valueFor(state, "errorLog")).value_or("");
    // A number that errorCodeFromRaw does not know becomes noError, while a missing key leaves the
    // default of RefreshState.
    if (const auto code = integerOf(valueFor(state, "errorCode")))
        refresh.errorCode = errorCodeFromRaw(*code).value_or(ErrorCode::noError);
    refresh.mismatchError = boolOf(valueFor(state, "mismatchError")).value_or(false);
    refresh.prevMismatchError = boolOf(valueFor(state, "prevMismatchError")).value_or(false);
    restoreRefreshState(std::move(refresh));

    std::lock_guard guard(sourceLock());
    const Value* reminder = valueFor(state, "updateReminderDueDate");
    // With no saved day this is 0, the value UpdateCheck::evaluate also gives when no reminder is
    // pending.
    updateReminderDueDate_ = reminder ? reminder->asUInt32().value_or(0) : 0;
    applicationUpdateRequired_ = boolOf(valueFor(state, "applicationUpdateRequired")).value_or(false);
    defsFileDate_ = dateOf(valueFor(state, "defsFileDate"));
    rinksFileDate_ = dateOf(valueFor(state, "rinksFileDate"));
    currentVersion_ = integerOf(valueFor(state, "currentVersion")).value_or(0);
    minimumVersion_ = integerOf(valueFor(state, "minimumVersion")).value_or(0);
    applicationUpdateURL_ = stringOf(valueFor(state, "applicationUpdateURL")).value_or("");
}

// Updates the given dictionary in place and leaves keys it does not name alone. The purge comes
// before the encoding, so a store that has expired is not saved again.
void DataModel::saveState(Value::Dictionary& state) {
    // Answers still on their way are dropped, so that nothing is fetched or saved into the
    // folders being tidied.
    stop();
    if (freeMemoryTimer_) freeMemoryTimer_->invalidate();
    freeMemoryTimer_.reset();
    for (const auto& rink : recentRinks())
        rink->stop();
    // One reading of the clock serves both the purge and the removal of the older folder, so both
    // judge age by the same moment.
    const platform::TimeInterval now = platform::Clock::now();
    purgeRecentRinks(now);
    const std::filesystem::path appSupport = appSupportURL();
    cleanupAppSupportFolder(appSupport);
    // Fetched again because the purge may have shortened the list since the loop above.
    const auto rinks = recentRinks();
    for (const auto& rink : rinks)
        rink->removeLooseCacheFiles();
    removeOlderStorageFolder(appSupport, now);

    // The refresh state and the encoded stores are gathered before sourceLock() is taken, so it is
    // not held while each store encodes itself.
    const RefreshState refresh = refreshState();
    Value::Array archived;
    for (const auto& rink : rinks)
        archived.push_back(rink->encode());
    std::lock_guard guard(sourceLock());
    // The default server is stored as the absence of the key. restoreState then leaves the model's
    // own starting URL in place.
    if (glissaraServerURL_ != defaultServerURL)
        state.insert_or_assign("glissaraServerURL", Value::fromString(glissaraServerURL_));
    else
        state.erase("glissaraServerURL");
    putDate(state, "lastRefreshTimeStamp", refresh.lastRefreshTimeStamp);
    putDate(state, "errorTimeStamp", refresh.errorTimeStamp);
    state.insert_or_assign("errorLog", Value::fromString(refresh.errorLog));
    state.insert_or_assign("updateReminderDueDate", Value::fromUInt32(updateReminderDueDate_));
    state.insert_or_assign("applicationUpdateRequired", Value::fromBool(applicationUpdateRequired_));
    putDate(state, "defsFileDate", defsFileDate_);
    putDate(state, "rinksFileDate", rinksFileDate_);
    state.insert_or_assign("currentVersion", Value::fromInt64(currentVersion_));
    state.insert_or_assign("minimumVersion", Value::fromInt64(minimumVersion_));
    state.insert_or_assign("applicationUpdateURL", Value::fromString(applicationUpdateURL_));
    // Stored as the plain number that restoreKeys passes to errorCodeFromRaw, so changing the
    // number of an existing code changes the meaning of saved states.
    state.insert_or_assign("errorCode", Value::fromInt64(std::int64_t(refresh.errorCode)));
    state.insert_or_assign("mismatchError", Value::fromBool(refresh.mismatchError));
    state.insert_or_assign("prevMismatchError", Value::fromBool(refresh.prevMismatchError));
    state.insert_or_assign("recentRinks", Value::fromArray(std::move(archived)));
}

// Drops a store that has no rink info, was never viewed, or was last viewed longer ago than
// recentRinkLifetime. A view exactly that long ago still counts as recent, since the comparison is
// strict.
void DataModel::purgeRecentRinks(platform::TimeInterval now) {
    // The stores are asked outside the lock: each takes its own.
    std::vector<std::shared_ptr<RinkData>> dropped;
    for (const auto& rink : recentRinks()) {
        const auto viewed = rink->lastViewed();
        if (!rink->rinkInfo() || !viewed || now - *viewed > recentRinkLifetime) dropped.push_back(rink);
    }
    {
        // The current list is filtered by object identity instead of being overwritten with a
        // filtered copy. A store added since the loop above therefore stays.
        std::lock_guard guard(sourceLock());
        std::erase_if(recentRinks_, [&](const std::shared_ptr<RinkData>& rink) {
            return std::find(dropped.begin(), dropped.end(), rink) != dropped.end();
        });
    }
    // The dropped vector still owns these stores, so they are alive here even though the list has
    // let them go.
    for (const auto& rink : dropped)
        rink->clearRefreshTimer();
}

// Both lists are compared under one lock, so they belong to the same moment. The notices wait
// until it is released, because on the main thread observers run inside the posting call.
void DataModel::removeDeletedRecentRinks() {
    std::vector<std::shared_ptr<RinkData>> removed;
    {
        std::lock_guard guard(sourceLock());
        const auto unlisted = [&](const std::shared_ptr<RinkData>& rink) {
            const bool gone = !searchByRinkID(rinkList_, rink->rinkID).found;
            // Noted here because the elements that remove_if leaves behind its new end can no
            // longer be relied on.
            if (gone) removed.push_back(rink);
            return gone;
        };
        recentRinks_.erase(std::remove_if(recentRinks_.begin(), recentRinks_.end(), unlisted),
                           recentRinks_.end());
    }
    // Announced from the last store to the first, the order in which the list is walked.
    for (auto each = removed.rbegin(); each != removed.rend(); ++each) {
        const std::shared_ptr<RinkData>& rink = *each;
        // Its timer lives on the main thread, and the post keeps the store alive until delivered.
        platform::MainThread::post([rink] { rink->clearRefreshTimer(); });
        postNotification(NotificationName::rinkDataRemoved, rink->notificationSender());
    }
}
