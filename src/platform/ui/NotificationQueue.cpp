#include "platform/ui/NotificationQueue.h"

#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/detail/PopoverWidget.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform {

class NotificationQueue::PostTimer final : public QTimer {};

NotificationQueue::NotificationQueue() = default;
NotificationQueue::~NotificationQueue() = default;

NotificationQueue& NotificationQueue::defaultQueue() {
    static NotificationQueue queue;
    return queue;
}

void NotificationQueue::enqueueNotification(Notification notification) {
    if (!MainThread::isCurrent()) {
        MainThread::post([notification = std::move(notification)]() mutable {
            defaultQueue().enqueueOnMainThread(std::move(notification));
        });
        return;
    }
    enqueueOnMainThread(std::move(notification));
}

void NotificationQueue::enqueueOnMainThread(Notification notification) {
    const bool coalesced = std::any_of(waiting.begin(), waiting.end(), [&](const Notification& w) {
        return w.name == notification.name && w.object == notification.object;
    });
    if (coalesced) return;
    waiting.push_back(std::move(notification));
    schedulePost();
}

void NotificationQueue::schedulePost() {
    if (!postTimer) {
        postTimer = std::make_unique<PostTimer>();
        postTimer->setSingleShot(true);
        postTimer->setInterval(0);
        QObject::connect(postTimer.get(), &QTimer::timeout, [this] { postWaiting(); });
        qAddPostRoutine(releaseTimer);
    }
    if (!postTimer->isActive()) postTimer->start();
}

// The timer must go while the Qt application still exists.
void NotificationQueue::releaseTimer() {
    defaultQueue().postTimer.reset();
}

bool NotificationQueue::isHeld() const {
    if (QThread::currentThread()->loopLevel() > mainLoopLevel) return true;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    // A sheet is window-modal and runs no loop of its own: it holds nothing back.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->windowModality() == Qt::ApplicationModal) return true;
    // A menu holds them back; a popover does not, so that the views behind it
    // follow its changes.
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && !dynamic_cast<const PopoverWidget*>(popup);
}

void NotificationQueue::postWaiting() {
    if (waiting.empty()) return;
    if (isHeld()) return waitUntilIdle();
    // Notifications enqueued by the observers wait for the next pass.
    const std::vector<Notification> batch = std::move(waiting);
    waiting.clear();
    for (const Notification& notification : batch)
        NotificationCenter::defaultCenter().post(notification);
}

// Each time an event loop starts a pass or is about to sleep, look again:
// what held the notifications back may have ended. A timer instead would
// wake the nested loop again and again.
void NotificationQueue::waitUntilIdle() {
    waitingForIdle = true;
    if (idleWatchConnected) return;
    idleWatchConnected = true;
    const auto lookAgain = [this] {
        if (!waitingForIdle || isHeld()) return;
        waitingForIdle = false;
        schedulePost();
    };
    auto* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, QCoreApplication::instance(), lookAgain);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, QCoreApplication::instance(),
                     lookAgain);
}

} // namespace platform
