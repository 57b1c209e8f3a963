#pragma once

#include "platform/core/Notification.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace support {

// Records every notification of the given names that reaches the main thread, in order, while it lives.
class NotificationRecorder final {
public:
    explicit NotificationRecorder(std::initializer_list<std::string> names);
    ~NotificationRecorder();
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    const std::vector<platform::Notification>& received() const { return notifications; }
    std::vector<std::string> names() const;
    void clear() { notifications.clear(); }

private:
    std::vector<platform::Notification> notifications;
};

} // namespace support
