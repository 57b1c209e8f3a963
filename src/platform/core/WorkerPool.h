#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The fixed set of threads on which every serial queue runs its work, started on first use and
// kept until the process ends.
class WorkerPool final {
public:
    // Completions mostly wait for a file's data to reach the disk; syncs that run side by side
    // share the file system's commits, so a few more threads than cores pay off.
    static constexpr int threadCount = 16;

    static WorkerPool& shared();
    // Runs the task on one of the threads, in the order handed over.
    void run(std::function<void()> task);

private:
    WorkerPool();
    void work();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    std::vector<std::thread> threads;
};

} // namespace platform
