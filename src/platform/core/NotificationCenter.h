#pragma once

#include "platform/core/Notification.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The process-wide notification centre. Observers register for a name and an
// object (nullptr: any sender) and run synchronously, in registration order,
// on the thread that posts; observers may register or unregister while a
// delivery runs.
class NotificationCenter final {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    void addObserver(const void* observer, const std::string& name, const void* object, Handler handler);
    // Removes every registration of the observer.
    void removeObserver(const void* observer);
    // Removes the observer's registrations for one name (and object, when given).
    void removeObserver(const void* observer, const std::string& name, const void* object = nullptr);

    void post(const Notification& notification);
    void post(const std::string& name, const void* object = nullptr, UserInfo userInfo = {});

    // The registrations, for the observers report.
    struct Registration {
        const void* observer;
        std::string name;
        const void* object;
    };
    std::vector<Registration> registrations() const;

private:
    struct Entry {
        const void* observer;
        std::string name;
        const void* object;
        Handler handler;
        bool removed = false;
    };
    mutable std::mutex lock;
    std::vector<std::shared_ptr<Entry>> entries;
};

} // namespace platform
