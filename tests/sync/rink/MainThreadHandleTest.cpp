/*
 * Checks on which thread an object held through mainThreadHandle is destroyed, using a weak
 * pointer to see when it goes.
 */
#include "sync/rink/MainThreadHandle.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(MainThreadHandleTest, OnlyTheMainThreadsLoopLetsGoOfWhatAnotherThreadDropped) {
    auto object = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = object;
    std::thread([handle = mainThreadHandle(std::move(object))]() mutable { handle.reset(); }).join();
    // The other thread has ended, but the object waits until the main thread's loop runs.
    EXPECT_FALSE(watch.expired());
    support::drainMainThread();
    EXPECT_TRUE(watch.expired());
}

TEST(MainThreadHandleTest, OnTheMainThreadTheLastCopyLetsGoAtOnce) {
    auto object = std::make_shared<int>(9);
    const std::weak_ptr<int> watch = object;
    auto handle = mainThreadHandle(std::move(object));
    handle.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
