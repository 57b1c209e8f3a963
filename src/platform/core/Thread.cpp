#include "platform/core/Thread.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <pthread.h>
#include <unistd.h>

namespace platform {

struct Thread::Impl {
    QThread thread;
    // Lives on the thread; posted work is delivered to it.
    QObject context;
};

Thread::Thread() : impl(std::make_unique<Impl>()) {
    impl->context.moveToThread(&impl->thread);
}

Thread::~Thread() {
    quit();
    wait();
}

void Thread::start(const std::string& name) {
    // Qt gives the new thread its object name as the system's thread name.
    impl->thread.setObjectName(QString::fromStdString(name));
    impl->thread.start();
}

bool Thread::isCurrent() const {
    return QThread::currentThread() == &impl->thread;
}

void Thread::post(std::function<void()> work) {
    QMetaObject::invokeMethod(&impl->context, std::move(work), Qt::QueuedConnection);
}

void Thread::invoke(const std::function<void()>& work) {
    if (isCurrent()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(&impl->context, work, Qt::BlockingQueuedConnection);
}

void Thread::quit() {
    impl->thread.quit();
}

void Thread::wait() {
    impl->thread.wait();
}

void Thread::setCurrentThreadName(const std::string& name) {
    QThread::currentThread()->setObjectName(QString::fromStdString(name));
    if (gettid() == getpid()) return;
    // The system keeps at most 15 bytes of a thread's name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

std::string Thread::currentThreadName() {
    return QThread::currentThread()->objectName().toStdString();
}

} // namespace platform
