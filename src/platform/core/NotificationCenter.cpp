/*
 * Keeps a mutex-guarded list of registrations and delivers each post on the calling thread. A post
 * first copies the matching entries under the lock, then runs their handlers with the lock
 * released, so a handler may add or remove observers or post again without deadlock. Entries are
 * shared pointers, so one erased during a delivery stays alive until that delivery lets go of it.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, const void* object,
                                     Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{observer, name, object, std::move(handler)});
    std::lock_guard guard(lock);
    entries.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const void* observer) {
    std::lock_guard guard(lock);
    std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer) return false;
        // A post that copied this entry before it left the list finds the flag at its check and
        // skips the handler.
        e->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name, const void* object) {
    std::lock_guard guard(lock);
    std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
        // A null object removes the observer's registrations for the name whatever sender they
        // were made for.
        if (e->observer != observer || e->name != name || (object && e->object != object)) return false;
        e->removed = true;
        return true;
    });
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<Entry>> matching;
    {
        std::lock_guard guard(lock);
        // An observer added by a handler during this delivery is not in the copy.
        for (const auto& e : entries)
            if (e->name == notification.name && (!e->object || e->object == notification.object))
                matching.push_back(e);
    }
    for (const auto& e : matching) {
        bool removed;
        {
            std::lock_guard guard(lock);
            removed = e->removed;
        }
        if (!removed) e->handler(notification);
    }
}

void NotificationCenter::post(const std::string& name, const void* object, UserInfo userInfo) {
    post(Notification{name, object, nullptr, std::move(userInfo)});
}

std::vector<NotificationCenter::Registration> NotificationCenter::registrations() const {
    std::lock_guard guard(lock);
    std::vector<Registration> result;
    result.reserve(entries.size());
    for (const auto& e : entries)
        result.push_back({e->observer, e->name, e->object});
    return result;
}

} // namespace platform
