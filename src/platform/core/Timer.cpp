#include "platform/core/Timer.h"

#include "platform/core/Clock.h"

#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

std::unique_ptr<Timer> Timer::schedule(TimeInterval interval, bool repeats, Action action) {
    return std::unique_ptr<Timer>(new Timer(interval, repeats, std::move(action)));
}

Timer::Timer(TimeInterval interval, bool repeats, Action action)
    : seconds(std::max(0.0, interval)), repeats(repeats), action(std::move(action)),
      qtimer(std::make_unique<QTimer>()) {
    qtimer->setSingleShot(true);
    qtimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(qtimer.get(), &QTimer::timeout, [this] { elapsed(); });
    arm(seconds);
}

Timer::~Timer() = default;

void Timer::arm(TimeInterval delay) {
    nextFire = Clock::now() + delay;
    const double ms = std::ceil(delay * 1000.0);
    qtimer->start(int(std::clamp(ms, 0.0, double(INT_MAX))));
}

void Timer::invalidate() {
    valid = false;
    qtimer->stop();
}

void Timer::fire() {
    if (!valid) return;
    if (!repeats) invalidate();
    action(*this);
}

void Timer::elapsed() {
    if (!valid) return;
    if (repeats) arm(std::max(seconds, 0.001));
    fire();
}

} // namespace platform
