/*
 * Runs tasks on a fixed set of threads: run() appends to a shared queue and wakes one thread,
 * while each thread loops in work(), taking the oldest task.
 */
#include "platform/core/WorkerPool.h"

#include <pthread.h>

namespace platform {

WorkerPool& WorkerPool::shared() {
    // Never destroyed: its threads may still be waiting while the process ends.
    static WorkerPool* const pool = new WorkerPool();
    return *pool;
}

WorkerPool::WorkerPool() {
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([this] { work(); });
}

void WorkerPool::run(std::function<void()> task) {
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake.notify_one();
}

void WorkerPool::work() {
    pthread_setname_np(pthread_self(), "Completions");
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex);
            // The predicate covers spurious wake-ups and tasks queued before this thread began to
            // wait.
            wake.wait(lock, [this] { return !tasks.empty(); });
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        // Runs unlocked, so tasks can overlap and may call run().
        task();
    }
}

} // namespace platform
