/*
 * Checks that a notification posted on the main thread is delivered inside the call, while one
 * posted on a worker waits for the main thread's event loop. The worker test also follows the
 * sender's lifetime: the pending notifications hold it, and it goes once they are delivered. The
 * last test pins the raw values, names and colours of the session kinds, which need no
 * notification.
 */
#include "sync/notifications/NotificationObject.h"
#include "platform/core/NotificationCenter.h"
#include "support/EventLoop.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/SessionKind.h"

#include <gtest/gtest.h>
#include <thread>

using platform::Notification;
using platform::NotificationCenter;

TEST(PostNotification, OnTheMainThreadDeliversBeforeReturning) {
    int observer = 0, delivered = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, NotificationName::schedulesChanged, nullptr,
                                                    [&](const Notification&) { ++delivered; });
    postNotification(NotificationName::schedulesChanged);
    EXPECT_EQ(delivered, 1);
    // The centre holds a closure with references to this test's locals, so it has to go before
    // they do.
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST(PostNotification, FromAWorkerReachesTheMainThreadInOrderWithItsSenderAlive) {
    int observer = 0;
    std::vector<std::int64_t> venues;
    std::weak_ptr<int> weakSender;
    const std::thread::id mainThread = std::this_thread::get_id();
    NotificationCenter::defaultCenter().addObserver(&observer, NotificationName::weeklyScheduleChanged,
                                                    nullptr, [&](const Notification& n) {
                                                        EXPECT_EQ(std::this_thread::get_id(), mainThread);
                                                        EXPECT_NE(n.object, nullptr);
                                                        // The handler runs on the main thread, which is
                                                        // blocked in join() until the worker and its own
                                                        // reference are gone. What keeps the sender alive
                                                        // here is therefore the queued notification.
                                                        EXPECT_FALSE(weakSender.expired());
                                                        venues.push_back(*n.value<std::int64_t>("venueID"));
                                                    });
    std::thread worker([&] {
        auto sender = std::make_shared<int>(5);
        weakSender = sender;
        for (std::int64_t v = 1; v <= 3; ++v)
            postNotification(NotificationName::weeklyScheduleChanged, sender,
                             {{"venueID", v}, {"weekOf", std::uint32_t(0x07E80303)}});
    });
    worker.join();
    ASSERT_TRUE(support::runLoopUntil([&] { return venues.size() == 3; }));
    EXPECT_EQ(venues, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(weakSender.expired());
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST(SessionKind, RawValuesNamesAndColours) {
    EXPECT_EQ(sessionKindFromRaw(0), SessionKind::resurface);
    // There are 19 kinds with raw values from 0 to 18, so 19 is the first value past the end.
    EXPECT_FALSE(sessionKindFromRaw(19));
    EXPECT_FALSE(sessionKindFromRaw(-1));
    EXPECT_EQ(sessionKindName(SessionKind::hockeyStickTime), "Stick Time");
    EXPECT_EQ(sessionKindName(SessionKind::otherClass), "Class");
    EXPECT_EQ(sessionKindColor(SessionKind::hockeyStickTime), sessionKindColor(SessionKind::hockeyPickup));
    EXPECT_EQ(sessionKindColor(SessionKind::resurface), (platform::Rgba{1, 1, 1, 1}));
    ASSERT_EQ(allSessionKinds().size(), 19u);
    EXPECT_EQ(allSessionKinds().back(), SessionKind::broomball);
}
