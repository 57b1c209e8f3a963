#pragma once

#include "platform/core/Thread.h"
#include "platform/core/TimeInterval.h"
#include "platform/core/Timer.h"
#include "shell/ClockFaceProtocol.h"
#include "shell/TimeDelegateProtocol.h"

#include <memory>

// The application's clock. On its own thread it ticks on whole seconds while a clock face or a time
// delegate is registered, on whole minutes otherwise; each tick stores the current time (wall clock plus
// pretend offset, in whole seconds) in the clock globals, pushes it to the faces and delegates on the main
// thread and announces a new day and a new minute.
class ClockTimer final {
public:
    static constexpr platform::TimeInterval frequentInterval = 1.0;
    static constexpr platform::TimeInterval normalInterval = 60.0;

    ClockTimer();
    // Stops the tick timer and ends the clock thread.
    ~ClockTimer();
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;

    // Starts the clock thread, or restarts the tick timer on it. Main thread.
    void startClockUpdateThread();
    // Stops the tick timer on the clock thread and waits for that; the thread keeps running.
    void stopClockTimer();
    // One tick.
    void updateClock();
    // Pushes the time to the faces, then the delegates, on the main thread: at once when called there,
    // else later without waiting.
    void timeChanged(platform::TimeInterval date);

    // Each object is registered at most once; the clock holds it while it is registered. Main thread.
    void addClockFace(std::shared_ptr<ClockFaceProtocol> face);
    void removeClockFace(const ClockFaceProtocol* face);
    void addTimeDelegate(std::shared_ptr<TimeDelegateProtocol> delegate);
    void removeTimeDelegate(const TimeDelegateProtocol* delegate);

    platform::TimeInterval clockUpdateInterval() const;
    // None until started.
    platform::Thread* clockUpdateThread() const { return thread.get(); }
    // The tick timer, none while stopped; only for use on the clock thread.
    platform::Timer* clockUpdateTimer() const { return tickTimer.get(); }

    // The first tick at or after now (wall clock, no offset) on the grid of the interval.
    static platform::TimeInterval nextTickDate(platform::TimeInterval now, platform::TimeInterval interval);

private:
    struct State;
    static void pushTime(State& state, platform::TimeInterval date);
    void startClockTimer();
    void scheduleTimer();
    void adjustUpdateInterval();

    // Shared with the pushes handed to the main thread, which may run after the clock is gone.
    std::shared_ptr<State> state;
    std::unique_ptr<platform::Timer> tickTimer;
    std::unique_ptr<platform::Thread> thread;
};

// The one clock of the application, made on first use; it lasts until the process ends.
ClockTimer& clockTimer();
