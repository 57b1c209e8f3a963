#pragma once

#include "platform/core/Notification.h"

#include <memory>
#include <string>

// Carries one notification to the main thread, holding its sender and
// details alive until it has been posted.
class NotificationObject final {
public:
    NotificationObject(std::string name, const void* object, std::shared_ptr<const void> retained,
                       platform::UserInfo userInfo);
    // Posts on the default notification centre of the calling thread.
    void postNotification() const;

private:
    platform::Notification notification;
};

// Posts on the main thread: at once when called there, else handed over
// without waiting, delivered in the order handed over.
void postNotification(const std::string& name, const void* object = nullptr,
                      platform::UserInfo userInfo = {});
// The same for a sender that is kept alive until the post is delivered.
void postNotification(const std::string& name, std::shared_ptr<const void> object,
                      platform::UserInfo userInfo = {});
