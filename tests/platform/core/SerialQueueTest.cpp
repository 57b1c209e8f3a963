/*
 * Exercises a queue that runs posted work one piece at a time, away from the posting thread.
 * Atomics, a mutex and a promise carry state between the two sides, so the tests can see order,
 * hold work in the middle and watch what closing does.
 */
#include "platform/core/SerialQueue.h"

#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

using platform::SerialQueue;

TEST(SerialQueue, RunsItsWorkInOrderOneAtATime) {
    SerialQueue queue;
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0}, overlaps{0};
    constexpr int count = 200;
    for (int i = 0; i < count; ++i) {
        queue.post([&, i] {
            // A count other than 0 on entry means that another piece of work has not yet left,
            // which is an overlap.
            if (running.fetch_add(1) != 0) ++overlaps;
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            running.fetch_sub(1);
        });
    }
    ASSERT_TRUE(support::runLoopUntil([&] {
        std::lock_guard lock(mutex);
        return order.size() == count;
    }));
    EXPECT_EQ(overlaps, 0);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(SerialQueue, CloseWaitsForTheRunningWorkAndHandsBackTheRest) {
    SerialQueue queue;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started{false}, finished{false}, laterRan{false};
    queue.post([&, released] {
        started = true;
        released.wait();
        finished = true;
    });
    queue.post([&] { laterRan = true; });
    ASSERT_TRUE(support::runLoopUntil([&] { return started.load(); }));
    auto closing = std::async(std::launch::async, [&] { return queue.close(); });
    // The first work is held by the promise, so close must still be blocked after 50 ms. It can
    // return just after set_value lets that work finish.
    EXPECT_EQ(closing.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    const auto dropped = closing.get();
    EXPECT_TRUE(finished);
    // The second work was still waiting, so it is handed back unrun. Work posted after the close
    // must not run either.
    EXPECT_EQ(dropped.size(), 1u);
    queue.post([&] { laterRan = true; });
    EXPECT_FALSE(laterRan);
}

TEST(SerialQueue, WorkMayCloseItsOwnQueue) {
    auto queue = std::make_unique<SerialQueue>();
    std::atomic<bool> done{false};
    queue->post([&] {
        EXPECT_TRUE(queue->isCurrent());
        // Destroys the queue from inside its own work. The next line still uses the closure's
        // captures, so the running closure must outlive the queue object.
        queue.reset();
        done = true;
    });
    ASSERT_TRUE(support::runLoopUntil([&] { return done.load(); }));
}
