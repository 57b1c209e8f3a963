#pragma once

#include "platform/core/Notification.h"

#include <memory>
#include <vector>

namespace platform {

// Notifications posted as soon as the main event loop has finished its current
// work, coalesced by name and object: while one is waiting, another with the
// same name and object is dropped. While a modal alert or a menu runs (or any
// nested event loop), they wait for the main loop to be back; an open popover
// does not hold them.
class NotificationQueue final {
public:
    static NotificationQueue& defaultQueue();

    // From any thread; the notification is queued on the main thread.
    void enqueueNotification(Notification notification);

    // The event-loop depth of the main loop: 1 while Application::run runs
    // it, 0 (the default) where the caller processes events itself, as tests do.
    void setMainLoopLevel(int level) { mainLoopLevel = level; }

private:
    NotificationQueue();
    ~NotificationQueue();
    void enqueueOnMainThread(Notification notification);
    void schedulePost();
    void postWaiting();
    bool isHeld() const;
    void waitUntilIdle();
    static void releaseTimer();

    std::vector<Notification> waiting;
    // A zero-interval timer: it fires after the events already posted, so
    // that enqueues handed over from other threads meanwhile are coalesced.
    class PostTimer;
    std::unique_ptr<PostTimer> postTimer;
    bool idleWatchConnected = false;
    bool waitingForIdle = false;
    int mainLoopLevel = 0;
};

} // namespace platform
