/*
 * Forwards notifications to the default queue and gathers the observers' answers in one list that
 * lives as long as the process and is handed out by reference.
 */
#include "shell/NotificationHelpers.h"

#include "platform/ui/NotificationQueue.h"
#include "shell/SharedStyles.h"

void enqueueNotification(platform::Notification notification) {
    platform::NotificationQueue::defaultQueue().enqueueNotification(std::move(notification));
}

void checkObservers(const std::string& className) {
    observersLog().push_back({"   " + className, reportLineAttributes()});
}

std::vector<Message>& observersLog() {
    static std::vector<Message> lines;
    return lines;
}
