/*
 * Covers two ways of handing work over: notifications, which reach their observers before post
 * returns, and closures posted to the main thread, which wait until its event loop runs. The
 * notification tests use a local center, so they share no registrations.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/core/MainThread.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using platform::Notification;
using platform::NotificationCenter;

TEST(NotificationCenter, DeliversInRegistrationOrderAndFiltersBySender) {
    NotificationCenter center;
    int senderA = 0, senderB = 0, observer1 = 0, observer2 = 0;
    std::vector<std::string> calls;
    // Observer 1 listens to senderA alone, while the null sender of observer 2 matches any. So
    // senderA's post calls both, senderB's adds a second "2", and "other" reaches neither.
    center.addObserver(&observer1, "changed", &senderA, [&](const Notification&) { calls.push_back("1"); });
    center.addObserver(&observer2, "changed", nullptr, [&](const Notification&) { calls.push_back("2"); });
    center.post("changed", &senderA);
    center.post("changed", &senderB);
    center.post("other", &senderA);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "2"}));
}

TEST(NotificationCenter, ObserverRemovedDuringDeliveryIsNotCalled) {
    NotificationCenter center;
    int first = 0, second = 0, calls = 0;
    // The first observer removes the second while the same post is being delivered, so delivery
    // must check that a registration still stands before calling it.
    center.addObserver(&first, "n", nullptr, [&](const Notification&) { center.removeObserver(&second); });
    center.addObserver(&second, "n", nullptr, [&](const Notification&) { ++calls; });
    center.post("n");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(center.registrations().size(), 1u);
}

TEST(NotificationCenter, UserInfoValuesAreTyped) {
    Notification n{"weekly schedule changed", nullptr, nullptr, {{"venueID", std::int64_t(7)}}};
    ASSERT_NE(n.value<std::int64_t>("venueID"), nullptr);
    EXPECT_EQ(*n.value<std::int64_t>("venueID"), 7);
    // A value asked for under the wrong type gives null, just as a missing key does.
    EXPECT_EQ(n.value<std::string>("venueID"), nullptr);
    EXPECT_EQ(n.value<std::int64_t>("weekOf"), nullptr);
}

TEST(MainThread, WorkFromAnotherThreadRunsOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::thread worker([&] {
        EXPECT_FALSE(platform::MainThread::isCurrent());
        for (int i = 0; i < 100; ++i)
            platform::MainThread::post([&order, i] {
                EXPECT_TRUE(platform::MainThread::isCurrent());
                order.push_back(i);
            });
    });
    worker.join();
    // Posting has just queued the work: although the worker has ended, nothing runs until
    // processEvents is called on the main thread.
    EXPECT_TRUE(order.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
}
