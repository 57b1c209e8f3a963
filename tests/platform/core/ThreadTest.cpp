/*
 * Tests a named thread that runs posted closures in order, runs invoked ones while the caller
 * waits, and can host timers. Results are written on the thread and read after an invoke has
 * returned, which is why plain vectors, strings and flags do without locks.
 */
#include "platform/core/Thread.h"
#include "platform/core/Timer.h"
#include "support/EventLoop.h"

#include <atomic>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <vector>

using platform::Thread;
using platform::Timer;

namespace {
std::string systemThreadName() {
    // Linux limits a thread name to 16 bytes with its terminating zero. "Clock Update Thread" has
    // 19 characters, so the system keeps the first 15, "Clock Update Th", while the platform's own
    // name stays whole.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}
} // namespace

TEST(Thread, RunsPostedWorkInOrderOnItselfUnderItsName) {
    struct Case {
        std::string name;
        std::string systemName;
    };
    for (const Case& c : {Case{"Worker", "Worker"}, Case{"Clock Update Thread", "Clock Update Th"}}) {
        Thread thread;
        thread.start(c.name);
        std::vector<int> order;
        bool allOnThread = true;
        for (int i = 0; i < 50; ++i)
            thread.post([&, i] {
                allOnThread = allOnThread && thread.isCurrent();
                order.push_back(i);
            });
        std::string name, systemName;
        // Runs behind the 50 posted closures and returns when it is done, so order and allOnThread
        // are complete when read below.
        thread.invoke([&] {
            name = Thread::currentThreadName();
            systemName = systemThreadName();
        });
        ASSERT_EQ(order.size(), 50u) << c.name;
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(order[std::size_t(i)], i);
        EXPECT_TRUE(allOnThread);
        EXPECT_FALSE(thread.isCurrent());
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(systemName, c.systemName);
        thread.quit();
        thread.wait();
    }
}

TEST(Thread, InvokeFromTheThreadItselfRunsAtOnce) {
    Thread thread;
    thread.start("Worker");
    std::vector<std::string> steps;
    thread.invoke([&] {
        steps.push_back("outer");
        // Queueing this and waiting would deadlock, as the thread would wait for itself. It must
        // run in place, before "after inner".
        thread.invoke([&] { steps.push_back("inner"); });
        steps.push_back("after inner");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"outer", "inner", "after inner"}));
}

TEST(Thread, ATimerMadeByItsWorkFiresOnIt) {
    Thread thread;
    thread.start("Worker");
    std::unique_ptr<Timer> timer;
    std::atomic<bool> fired = false, firedOnThread = false;
    thread.invoke([&] {
        // Made inside invoke so that the timer belongs to the worker, whose event loop then fires
        // it.
        timer = Timer::schedule(0, false, [&](Timer&) {
            // Stored before fired, so that whoever sees fired set also sees this result.
            firedOnThread = thread.isCurrent();
            fired = true;
        });
    });
    ASSERT_TRUE(support::runLoopUntil([&] { return fired.load(); }));
    EXPECT_TRUE(firedOnThread);
    // Destroys the timer on the thread it belongs to. Left to the end of the scope, it would be
    // destroyed on the test's thread.
    thread.invoke([&] { timer.reset(); });
}

TEST(Thread, NamingTheCurrentThread) {
    Thread thread;
    thread.start("Worker");
    std::string name, systemName;
    thread.invoke([&] {
        Thread::setCurrentThreadName("Renamed");
        name = Thread::currentThreadName();
        systemName = systemThreadName();
    });
    EXPECT_EQ(name, "Renamed");
    EXPECT_EQ(systemName, "Renamed");

    // The first thread's system name is the process's name, which stays.
    const std::string processName = systemThreadName();
    Thread::setCurrentThreadName("Main Thread");
    EXPECT_EQ(Thread::currentThreadName(), "Main Thread");
    EXPECT_EQ(systemThreadName(), processName);
}
