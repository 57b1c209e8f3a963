/*
 * Sends notifications from whichever thread to observers on the main thread. Both public overloads
 * wrap their arguments in a carrier, which is posted at once or queued.
 */
#include "sync/notifications/NotificationObject.h"

#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"

NotificationObject::NotificationObject(std::string name, const void* object,
                                       std::shared_ptr<const void> retained, platform::UserInfo userInfo)
    : notification{std::move(name), object, std::move(retained), std::move(userInfo)} {}

void NotificationObject::postNotification() const {
    platform::NotificationCenter::defaultCenter().post(notification);
}

namespace {
// On the main thread the observers run before this returns, so a caller must not hold a lock that
// they need.
void post(NotificationObject carrier) {
    if (platform::MainThread::isCurrent()) {
        carrier.postNotification();
        return;
    }
    platform::MainThread::post([carrier = std::move(carrier)] { carrier.postNotification(); });
}
} // namespace

void postNotification(const std::string& name, const void* object, platform::UserInfo userInfo) {
    // Nothing is retained here; a sender that may be gone before delivery belongs in the overload
    // below.
    post(NotificationObject(name, object, nullptr, std::move(userInfo)));
}

void postNotification(const std::string& name, std::shared_ptr<const void> object,
                      platform::UserInfo userInfo) {
    // Read before the move, which leaves object null.
    const void* identity = object.get();
    post(NotificationObject(name, identity, std::move(object), std::move(userInfo)));
}
