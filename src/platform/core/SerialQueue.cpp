#include "platform/core/SerialQueue.h"

#include "platform/core/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

struct SerialQueue::State final : std::enable_shared_from_this<State> {
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Work> pending;
    bool scheduled = false; // handed to the pool, which runs it until pending is empty
    bool closed = false;
    std::thread::id runningOn; // the thread running an item, or none

    void schedule() {
        WorkerPool::shared().run([self = shared_from_this()] { self->runOne(); });
    }

    // Runs one item, then gives the pool back the queue when more wait, so that one busy queue
    // never holds a thread while the others wait.
    void runOne() {
        Work work;
        {
            std::lock_guard lock(mutex);
            if (closed || pending.empty()) {
                scheduled = false;
                return;
            }
            work = std::move(pending.front());
            pending.pop_front();
            runningOn = std::this_thread::get_id();
        }
        work();
        // What the work held goes before the item counts as done: it may be its owner's last hold.
        work = nullptr;
        bool more = false;
        {
            std::lock_guard lock(mutex);
            runningOn = {};
            more = !closed && !pending.empty();
            if (!more) scheduled = false;
        }
        idle.notify_all();
        if (more) schedule();
    }
};

SerialQueue::SerialQueue() : state(std::make_shared<State>()) {}

SerialQueue::~SerialQueue() {
    close();
}

void SerialQueue::post(Work work) {
    bool start = false;
    {
        std::lock_guard lock(state->mutex);
        if (state->closed) return;
        state->pending.push_back(std::move(work));
        start = !state->scheduled;
        state->scheduled = true;
    }
    if (start) state->schedule();
}

std::vector<SerialQueue::Work> SerialQueue::close() {
    std::unique_lock lock(state->mutex);
    state->closed = true;
    std::vector<Work> dropped(std::make_move_iterator(state->pending.begin()),
                              std::make_move_iterator(state->pending.end()));
    state->pending.clear();
    const std::thread::id self = std::this_thread::get_id();
    state->idle.wait(lock, [&] { return state->runningOn == std::thread::id() || state->runningOn == self; });
    return dropped;
}

bool SerialQueue::isCurrent() const {
    std::lock_guard lock(state->mutex);
    return state->runningOn == std::this_thread::get_id();
}

} // namespace platform
