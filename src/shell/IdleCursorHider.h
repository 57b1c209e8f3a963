#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/EventMonitor.h"

#include <memory>

// Hides the mouse pointer after 10 seconds without input while enabled (a today window is main in
// kiosk mode). Mouse-downs, mouse moves, key-downs and scroll wheels count as input; the pointer
// comes back when the mouse moves.
class IdleCursorHider final {
public:
    static constexpr double idleSeconds = 10;
    // Steady input moves the fire date about once a second, not at every event.
    static constexpr double restartBelow = 9;

    IdleCursorHider();

    bool enableCursorHiding() const { return enabled; }
    // Turning it on starts the timer; turning it off shows a hidden pointer and stops the timer.
    void setEnableCursorHiding(bool enable);
    // One counted input event.
    void noteInput();
    // The running idle timer; none before the first input and after it fired.
    platform::Timer* idleTimer() const;

private:
    void startTimer();

    bool enabled = false;
    std::unique_ptr<platform::Timer> timer;
    platform::EventMonitor monitor;
};
