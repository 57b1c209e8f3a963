/*
 * Runs the calling thread's Qt events for tests, by polling a condition or by one drain.
 */
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace support {

bool runLoopUntil(const std::function<bool()>& condition, int limitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        // Checked after the condition, so one that already holds succeeds even with a limit of 0.
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

void drainMainThread() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace support
