#include "platform/core/Thread.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <pthread.h>
#include <unistd.h>

namespace platform {

Thread::Thread() : thread(std::make_unique<QThread>()), context(std::make_unique<QObject>()) {
    context->moveToThread(thread.get());
}

Thread::~Thread() {
    quit();
    wait();
}

void Thread::start(const std::string& name) {
    // Qt gives the new thread its object name as the system's thread name.
    thread->setObjectName(QString::fromStdString(name));
    thread->start();
}

bool Thread::isCurrent() const {
    return QThread::currentThread() == thread.get();
}

void Thread::post(std::function<void()> work) {
    QMetaObject::invokeMethod(context.get(), std::move(work), Qt::QueuedConnection);
}

void Thread::invoke(const std::function<void()>& work) {
    if (isCurrent()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(context.get(), work, Qt::BlockingQueuedConnection);
}

void Thread::quit() {
    thread->quit();
}

void Thread::wait() {
    thread->wait();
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
