#include "platform/core/Timer.h"

#include "platform/core/Clock.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

struct Timer::Impl {
    Impl() : timer(new QTimer) {}
    // A timer is stopped and deleted only on its own thread: the last owner of a timer's holder
    // may let go of it on a worker. There it is cut off from its action and handed back.
    ~Impl() {
        if (onOwnThread()) {
            delete timer;
        } else {
            QObject::disconnect(timer, nullptr, nullptr, nullptr);
            timer->deleteLater();
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool onOwnThread() const { return timer->thread() == QThread::currentThread(); }
    void stop() {
        if (onOwnThread())
            timer->stop();
        else
            QMetaObject::invokeMethod(timer, &QTimer::stop, Qt::QueuedConnection);
    }

    QTimer* timer;
};

std::unique_ptr<Timer> Timer::schedule(TimeInterval interval, bool repeats, Action action) {
    return scheduleAt(Clock::now() + std::max(0.0, interval), interval, repeats, std::move(action));
}

std::unique_ptr<Timer> Timer::scheduleAt(TimeInterval fireDate, TimeInterval interval, bool repeats,
                                         Action action) {
    return std::unique_ptr<Timer>(new Timer(fireDate, interval, repeats, std::move(action)));
}

Timer::Timer(TimeInterval fireDate, TimeInterval interval, bool repeats, Action action)
    : seconds(std::max(0.0, interval)), repeats(repeats), action(std::move(action)),
      impl(std::make_unique<Impl>()) {
    impl->timer->setSingleShot(true);
    impl->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(impl->timer, &QTimer::timeout, [this] { elapsed(); });
    arm(fireDate);
}

Timer::~Timer() = default;

void Timer::arm(TimeInterval fireDate) {
    nextFire = fireDate;
    const double ms = std::ceil((fireDate - Clock::now()) * 1000.0);
    impl->timer->start(int(std::clamp(ms, 0.0, double(INT_MAX))));
}

void Timer::invalidate() {
    valid = false;
    impl->stop();
}

void Timer::fire() {
    if (!valid) return;
    if (!repeats) invalidate();
    action(*this);
}

void Timer::elapsed() {
    if (!valid) return;
    if (repeats) {
        // The schedule follows the fire dates, not the late wake-ups, so that a repeating timer stays on
        // its grid; fire dates that already passed are skipped.
        const double step = std::max(seconds, 0.001);
        const TimeInterval now = Clock::now();
        TimeInterval next = nextFire + step;
        if (next <= now) next += step * std::floor((now - next) / step + 1.0);
        arm(next);
    }
    fire();
}

} // namespace platform
