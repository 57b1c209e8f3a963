/*
 * Registers the living model for the whole process and serves its master data to other code. The
 * accessors take the source lock and return copies or shared pointers, so callers hold no lock
 * while they use the result. rinkData makes rink stores on demand and keeps them sorted by rink
 * ID, which the search needs; freeMemory and cleanupAppSupportFolder walk a copy of that list. The
 * constructor registers the model, and the destructor undoes this only where the entry still names
 * it.
 */
#include "sync/master/DataModel.h"

#include "platform/core/Clock.h"
#include "sync/local/AppSupportUpkeep.h"
#include "sync/master/RinkListSearch.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <atomic>
#include <set>

namespace {
std::atomic<DataModel*> currentModel{nullptr};

// Clears the registration only when it still names the model going away.
template <typename Owner> void unregister(Owner* (*current)(), void (*set)(Owner*), Owner* owner) {
    if (current() == owner) set(nullptr);
}
} // namespace

DataModel* dataModel() {
    return currentModel.load();
}

DataModel::DataModel() : DataSource(masterIntervals) {
    currentModel.store(this);
    setRinkListOwner(this);
    setRinkDataOwner(this);
}

std::shared_ptr<DataModel> DataModel::create() {
    // make_shared can't reach the private constructor. A shared_ptr must own the model before
    // notificationSender is called, since shared_from_this throws std::bad_weak_ptr otherwise.
    return std::shared_ptr<DataModel>(new DataModel);
}

DataModel::~DataModel() {
    // compare_exchange_strong needs a variable for the expected value, as it writes the actual one
    // back on failure. When a newer model has registered, the exchange fails and that model stays
    // current.
    DataModel* self = this;
    currentModel.compare_exchange_strong(self, nullptr);
    unregister<RinkListOwner>(rinkListOwner, setRinkListOwner, this);
    unregister<RinkDataOwner>(rinkDataOwner, setRinkDataOwner, this);
}

std::shared_ptr<const void> DataModel::notificationSender() const {
    return shared_from_this();
}

std::shared_ptr<RinkInfo> DataModel::rinkInfo(std::int64_t rinkID) const {
    std::lock_guard guard(sourceLock());
    const auto found = searchByRinkID(rinkList_, rinkID);
    return found.found ? rinkList_[found.index] : nullptr;
}

std::shared_ptr<RinkData> DataModel::rinkData(std::int64_t rinkID) {
    {
        std::lock_guard guard(sourceLock());
        const auto found = searchByRinkID(recentRinks_, rinkID);
        if (found.found) return recentRinks_[found.index];
    }
    // Made outside the lock: a new store starts its own network session.
    auto made = RinkData::create(rinkID);
    std::lock_guard guard(sourceLock());
    // The list was unlocked meanwhile, so the first index may be out of date. A store added in
    // between wins, and the one just made is dropped. On a miss the index is the insertion place:
    // with 3, 7 and 12 held, 9 gets index 2 and goes before 12.
    const auto found = searchByRinkID(recentRinks_, rinkID);
    if (found.found) return recentRinks_[found.index];
    recentRinks_.insert(recentRinks_.begin() + std::ptrdiff_t(found.index), made);
    return made;
}

std::vector<std::shared_ptr<RinkInfo>> DataModel::rinkList() const {
    std::lock_guard guard(sourceLock());
    return rinkList_;
}

std::vector<std::shared_ptr<RinkData>> DataModel::recentRinks() const {
    std::lock_guard guard(sourceLock());
    return recentRinks_;
}

std::string DataModel::sessionName(SessionKind kind) {
    std::lock_guard guard(sourceLock());
    return sessionKinds.name(kind);
}

platform::Rgba DataModel::sessionColor(SessionKind kind) {
    std::lock_guard guard(sourceLock());
    return sessionKinds.color(kind);
}

std::vector<std::string> DataModel::sessionNames() const {
    std::lock_guard guard(sourceLock());
    return sessionKinds.names();
}

std::vector<platform::Rgba> DataModel::sessionColors() const {
    std::lock_guard guard(sourceLock());
    return sessionKinds.colors();
}

std::string DataModel::glissaraServerURL() const {
    std::lock_guard guard(sourceLock());
    return glissaraServerURL_;
}

std::string DataModel::applicationUpdateURL() const {
    std::lock_guard guard(sourceLock());
    return applicationUpdateURL_;
}

PackedVersion DataModel::currentVersion() const {
    std::lock_guard guard(sourceLock());
    return currentVersion_;
}

PackedVersion DataModel::minimumVersion() const {
    std::lock_guard guard(sourceLock());
    return minimumVersion_;
}

bool DataModel::applicationUpdateAvailable() const {
    std::lock_guard guard(sourceLock());
    return applicationUpdateAvailable_;
}

bool DataModel::applicationUpdateRequired() const {
    std::lock_guard guard(sourceLock());
    return applicationUpdateRequired_;
}

DayCode DataModel::updateReminderDueDate() const {
    std::lock_guard guard(sourceLock());
    return updateReminderDueDate_;
}

std::optional<platform::TimeInterval> DataModel::defsFileDate() const {
    std::lock_guard guard(sourceLock());
    return defsFileDate_;
}

std::optional<platform::TimeInterval> DataModel::rinksFileDate() const {
    std::lock_guard guard(sourceLock());
    return rinksFileDate_;
}

bool DataModel::appIsLaunching() const {
    std::lock_guard guard(sourceLock());
    return appIsLaunching_;
}

void DataModel::freeMemory() {
    const platform::TimeInterval now = platform::Clock::now();
    // The loop runs over a copy, without the lock, and the copied pointers keep the stores alive.
    for (const auto& rink : recentRinks())
        rink->freeMemory(now);
}

void DataModel::cleanupAppSupportFolder(const std::filesystem::path& folder) {
    // The IDs are gathered up front, so the test for a rink is a set lookup that takes no lock.
    // The leading :: below picks the free function instead of this member.
    std::set<std::int64_t> stores;
    for (const auto& rink : recentRinks())
        stores.insert(rink->rinkID);
    ::cleanupAppSupportFolder(folder, [&](std::int64_t rinkID) { return stores.contains(rinkID); });
}
