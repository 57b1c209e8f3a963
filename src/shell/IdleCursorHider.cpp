#include "shell/IdleCursorHider.h"

#include "platform/core/Clock.h"
#include "platform/ui/Cursor.h"

IdleCursorHider::IdleCursorHider() : monitor([this](const platform::Event&) { noteInput(); }) {}

void IdleCursorHider::setEnableCursorHiding(bool enable) {
    enabled = enable;
    if (enable) {
        // Without any input from now on, the pointer goes in 10 seconds.
        startTimer();
        return;
    }
    timer.reset();
    platform::Cursor::setHiddenUntilMouseMoves(false);
}

void IdleCursorHider::noteInput() {
    if (!enabled) return;
    if (idleTimer() && idleTimer()->fireDate() - platform::Clock::now() >= restartBelow) return;
    startTimer();
}

void IdleCursorHider::startTimer() {
    // A fired timer stays owned here until the next input replaces it: it must not go inside its action.
    timer = platform::Timer::schedule(
        idleSeconds, false, [](platform::Timer&) { platform::Cursor::setHiddenUntilMouseMoves(true); });
}

platform::Timer* IdleCursorHider::idleTimer() const {
    return timer && timer->isValid() ? timer.get() : nullptr;
}
