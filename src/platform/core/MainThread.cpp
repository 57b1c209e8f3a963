/*
 * Takes the thread that QCoreApplication belongs to as the main one and queues work on that
 * object.
 */
#include "platform/core/MainThread.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

bool MainThread::isCurrent() {
    const auto* app = QCoreApplication::instance();
    // False while no application object exists.
    return app && QThread::currentThread() == app->thread();
}

void MainThread::post(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

} // namespace platform
