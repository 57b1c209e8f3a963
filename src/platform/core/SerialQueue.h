#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// An order of work run one item at a time, in the order posted, on the threads of one fixed pool
// that every queue shares: the number of threads does not grow with the number of queues.
class SerialQueue final {
public:
    using Work = std::function<void()>;

    SerialQueue();
    // Closes the queue; the work not started is destroyed here.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Runs the work later, after everything posted before; once closed, it is destroyed here.
    void post(Work work);
    // No work starts after this returns. Waits for the work that is running, unless called from it,
    // and hands back the work that never started, for the caller to destroy where it may.
    std::vector<Work> close();
    // Called from work of this queue.
    bool isCurrent() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace platform
