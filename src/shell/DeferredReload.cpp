/*
 * Folds many changes into one queued load by means of a flag that stays set until the load starts.
 */
#include "shell/DeferredReload.h"

#include "platform/core/NotificationCenter.h"
#include "shell/NotificationHelpers.h"
#include "sync/notifications/NotificationNames.h"

bool DeferredReload::needsData(bool shown) {
    if (awaiting) return false;
    awaiting = true;
    // A hidden view only keeps the flag; requestAwaitedLoad queues its load later.
    if (shown) requestLoad();
    return true;
}

bool DeferredReload::requestAwaitedLoad() const {
    if (awaiting) requestLoad();
    return awaiting;
}

void DeferredReload::observe(std::function<void()> load) const {
    platform::NotificationCenter::defaultCenter().addObserver(
        view, NotificationName::loadData, view,
        [load = std::move(load)](const platform::Notification&) { load(); });
}

void DeferredReload::requestLoad() const {
    enqueueNotification({NotificationName::loadData, view, {}, {}});
}
