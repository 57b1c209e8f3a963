#pragma once

#include "platform/core/TimeInterval.h"

#include <functional>
#include <memory>

namespace platform {

// A one-shot or repeating timer on the event loop of the thread that made it.
// Its fire date is read from the platform clock, and fire() runs it at once,
// so that tests never wait for the real interval.
class Timer final {
public:
    using Action = std::function<void(Timer&)>;

    static std::unique_ptr<Timer> schedule(TimeInterval interval, bool repeats, Action action);
    // First fires at the given date (at once when it has passed), then every interval when repeating.
    static std::unique_ptr<Timer> scheduleAt(TimeInterval fireDate, TimeInterval interval, bool repeats,
                                             Action action);
    ~Timer();

    TimeInterval fireDate() const { return nextFire; }
    TimeInterval interval() const { return seconds; }
    bool isValid() const { return valid; }
    void invalidate();
    // Runs the action now; a one-shot timer is then invalid, a repeating one keeps its schedule.
    void fire();

private:
    Timer(TimeInterval fireDate, TimeInterval interval, bool repeats, Action action);
    void arm(TimeInterval fireDate);
    void elapsed();

    TimeInterval seconds;
    bool repeats;
    Action action;
    TimeInterval nextFire = 0;
    bool valid = true;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace platform
