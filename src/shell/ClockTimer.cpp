/*
 * Runs a repeating timer on a thread of its own and turns each tick into new clock globals, pushes
 * to the listeners and notifications. Adding or removing a listener leads to
 * adjustUpdateInterval(), which changes the pace and reschedules the timer when the first one
 * comes or the last one goes. The timer is made and reset on the clock thread, so the other
 * methods reach it through post or invoke, while the lists, the pace and the last minute are
 * shared through State.
 */
#include "shell/ClockTimer.h"

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/PretendOffset.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

using platform::TimeInterval;

namespace {

constexpr const char* threadName = "Clock Update Thread";

// Refuses null and an object already listed, compared by address. The answer tells the caller
// whether the list grew, so the pace is looked at only after a real change.
template <typename T> bool addOnce(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> item) {
    if (!item || std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(std::move(item));
    return true;
}

template <typename T> bool removeOnce(std::vector<std::shared_ptr<T>>& list, const T* item) {
    const auto found =
        std::find_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

} // namespace

// Everything both threads read and write, under one lock that is never held while calling out or waiting.
struct ClockTimer::State {
    mutable std::mutex lock;
    std::vector<std::shared_ptr<ClockFaceProtocol>> clockFaces;
    std::vector<std::shared_ptr<TimeDelegateProtocol>> timeDelegates;
    TimeInterval clockUpdateInterval = normalInterval;
    // Whole minutes since the reference date of the last tick that handled a new minute.
    double prevMinute = 0;

    bool hasListeners() const { return !clockFaces.empty() || !timeDelegates.empty(); }
};

ClockTimer::ClockTimer() : state(std::make_shared<State>()) {}

ClockTimer::~ClockTimer() {
    // The tick timer belongs to the clock thread's loop and is dropped there; the thread then ends.
    stopClockTimer();
}

ClockTimer& clockTimer() {
    // Never destroyed: its thread lives until the process ends, and once the application object is gone no
    // work reaches that thread to drop its timer there.
    static ClockTimer* const clock = new ClockTimer;
    return *clock;
}

TimeInterval ClockTimer::nextTickDate(TimeInterval now, TimeInterval interval) {
    // Rounds up to a multiple of the interval: with 60, a now of 125 gives 180, while 120 stays
    // 120.
    return interval * std::ceil(now / interval);
}

void ClockTimer::startClockUpdateThread() {
    if (!thread) {
        thread = std::make_unique<platform::Thread>();
        thread->start(threadName);
        thread->post([this] { startClockTimer(); });
        return;
    }
    thread->invoke([this] { startClockTimer(); });
}

void ClockTimer::startClockTimer() {
    // Ticks at once, since the first scheduled tick can be almost a whole interval away.
    updateClock();
    scheduleTimer();
}

void ClockTimer::stopClockTimer() {
    if (thread) thread->invoke([this] { tickTimer.reset(); });
}

void ClockTimer::scheduleTimer() {
    const TimeInterval interval = clockUpdateInterval();
    tickTimer.reset();
    // The grid is the wall clock's, so that ticks fall on whole seconds or whole minutes whatever the offset.
    tickTimer = platform::Timer::scheduleAt(nextTickDate(platform::Clock::now(), interval), interval, true,
                                            [this](platform::Timer&) { updateClock(); });
}

void ClockTimer::updateClock() {
    TimeInterval now;
    bool push, dayChanged = false, minuteChanged = false;
    {
        std::lock_guard guard(state->lock);
        // Rounding evens out a timer that fires slightly off the grid: 119.98 becomes 120 and so
        // counts as minute 2, not 1.
        now = std::round(platform::Clock::now() + pretendOffset.load());
        currentDate() = now;
        push = state->hasListeners();
        const double minute = std::floor(now / 60.0);
        // Calendar work is needed only in a new minute. Testing for a difference, not for a later
        // minute, also catches a pretend offset that moves the time back. Day and minute are then
        // compared separately: midnight changes both, the same time on another day only the day.
        if (minute != state->prevMinute) {
            state->prevMinute = minute;
            const platform::DateComponents parts = platform::Calendar::components(now);
            const DayCode day = makeDayCode(parts.year, parts.month, parts.day);
            const int minuteOfDay = parts.hour * 60 + parts.minute;
            dayChanged = day != currentDay();
            minuteChanged = minuteOfDay != currentMinuteOfDay();
            currentDay() = day;
            currentMinuteOfDay() = minuteOfDay;
        }
    }
    // The flags carry the results out of the locked block, because a receiver may call back into
    // the clock, whose methods take the same non-recursive lock.
    if (push) timeChanged(now);
    if (dayChanged) postNotification(NotificationName::currentDateChanged, this);
    if (minuteChanged) postNotification(NotificationName::currentTimeOfDayChanged, this);
}

void ClockTimer::timeChanged(TimeInterval date) {
    if (platform::MainThread::isCurrent()) {
        pushTime(*state, date);
        return;
    }
    platform::MainThread::post([weak = std::weak_ptr(state), date] {
        if (const auto alive = weak.lock()) pushTime(*alive, date);
    });
}

// Calls out from copies of the lists, so a listener may add or remove listeners during its call.
// One removed during a push can still receive that push's time.
void ClockTimer::pushTime(State& state, TimeInterval date) {
    std::vector<std::shared_ptr<ClockFaceProtocol>> faces;
    std::vector<std::shared_ptr<TimeDelegateProtocol>> delegates;
    {
        std::lock_guard guard(state.lock);
        faces = state.clockFaces;
        delegates = state.timeDelegates;
    }
    for (const auto& face : faces)
        face->setDateValue(date);
    for (const auto& delegate : delegates)
        delegate->updateTimeWithNow(date);
}

void ClockTimer::addClockFace(std::shared_ptr<ClockFaceProtocol> face) {
    // Taken before the move empties face. A null face is refused by addOnce(), so the pointer is
    // not used then.
    ClockFaceProtocol* const added = face.get();
    {
        std::lock_guard guard(state->lock);
        if (!addOnce(state->clockFaces, std::move(face))) return;
    }
    // Needed for each new face, because adjustUpdateInterval() ticks only when the pace changes,
    // which a second listener does not cause.
    added->setDateValue(currentDate());
    adjustUpdateInterval();
}

void ClockTimer::removeClockFace(const ClockFaceProtocol* face) {
    {
        std::lock_guard guard(state->lock);
        if (!removeOnce(state->clockFaces, face)) return;
    }
    adjustUpdateInterval();
}

void ClockTimer::addTimeDelegate(std::shared_ptr<TimeDelegateProtocol> delegate) {
    {
        std::lock_guard guard(state->lock);
        if (!addOnce(state->timeDelegates, std::move(delegate))) return;
    }
    adjustUpdateInterval();
}

void ClockTimer::removeTimeDelegate(const TimeDelegateProtocol* delegate) {
    {
        std::lock_guard guard(state->lock);
        if (!removeOnce(state->timeDelegates, delegate)) return;
    }
    adjustUpdateInterval();
}

TimeInterval ClockTimer::clockUpdateInterval() const {
    std::lock_guard guard(state->lock);
    return state->clockUpdateInterval;
}

void ClockTimer::adjustUpdateInterval() {
    TimeInterval wanted;
    {
        std::lock_guard guard(state->lock);
        wanted = state->hasListeners() ? frequentInterval : normalInterval;
        if (state->clockUpdateInterval == wanted) return;
    }
    // A new face or delegate shows the time at once instead of at the next tick.
    if (wanted == frequentInterval) updateClock();
    {
        // The new pace is stored before the invoke, as scheduleTimer() reads it on the clock
        // thread. The guard must end first: otherwise that thread would wait for the lock while
        // this one waits for the thread.
        std::lock_guard guard(state->lock);
        state->clockUpdateInterval = wanted;
    }
    // Without a thread the stored pace is enough; startClockTimer() picks it up later.
    if (thread) thread->invoke([this] { scheduleTimer(); });
}
