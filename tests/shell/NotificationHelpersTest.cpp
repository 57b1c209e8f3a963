/*
 * Checks that load requests made through enqueueNotification are held back until the main loop
 * turns and are then merged per view, and that checkObservers adds a line to a shared log. The
 * fixture observes loadData once for each of two ints that stand in as views, and records the
 * object of each delivery in loads. The tests queue requests, let the loop run, and compare that
 * record.
 */
#include "shell/NotificationHelpers.h"

#include "platform/core/NotificationCenter.h"
#include "shell/SharedStyles.h"
#include "support/EventLoop.h"
#include "sync/notifications/NotificationNames.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::Notification;
using platform::NotificationCenter;

namespace {

// Two views that reload on "load data" addressed to themselves.
class NotificationHelpersTest : public testing::Test {
protected:
    void SetUp() override {
        // Only the addresses of the two ints count: each is the object of its own registration.
        for (const int* view : {&first, &second})
            NotificationCenter::defaultCenter().addObserver(
                this, NotificationName::loadData, view,
                [this](const Notification& n) { loads.push_back(n.object); });
    }
    void TearDown() override {
        // Draining comes first, so that no queued request is carried over into the next test.
        support::drainMainThread();
        NotificationCenter::defaultCenter().removeObserver(this);
    }

    static void requestLoad(const int& view) {
        enqueueNotification({NotificationName::loadData, &view, nullptr, {}});
    }

    std::vector<const void*> loads;
    int first = 0;
    int second = 0;
};

} // namespace

TEST_F(NotificationHelpersTest, LoadRequestsInOnePassGiveOneLoadPerView) {
    requestLoad(first);
    requestLoad(first);
    requestLoad(second);
    requestLoad(first);
    requestLoad(second);
    EXPECT_TRUE(loads.empty());
    support::drainMainThread();
    // Five requests shrink to two loads, in the order in which each view was first asked for.
    EXPECT_EQ(loads, (std::vector<const void*>{&first, &second}));

    // The next pass loads again.
    requestLoad(first);
    support::drainMainThread();
    EXPECT_EQ(loads.size(), 3u);
}

TEST_F(NotificationHelpersTest, ARequestFromAnotherThreadJoinsTheOneWaitingOnTheMainThread) {
    requestLoad(first);
    std::thread worker([this] { requestLoad(first); });
    // Joining before the loop runs makes sure both requests are waiting before either is
    // delivered.
    worker.join();
    ASSERT_TRUE(support::runLoopUntil([&] { return !loads.empty(); }));
    // A second load that had not been merged would arrive here and show up in the comparison.
    support::drainMainThread();
    EXPECT_EQ(loads, (std::vector<const void*>{&first}));
}

TEST_F(NotificationHelpersTest, RequestsWaitWhileANestedLoopRuns) {
    // Starts at a count the test can't reach, so 0 proves that the innermost timer ran.
    std::size_t loadsInsideLoop = 99;
    QTimer::singleShot(0, [&] {
        QEventLoop nested;
        requestLoad(first);
        QTimer::singleShot(0, &nested, [&] {
            requestLoad(second);
            // One more timer gives the nested loop another turn after both requests before the
            // loads are counted.
            QTimer::singleShot(0, &nested, [&] {
                loadsInsideLoop = loads.size();
                nested.quit();
            });
        });
        nested.exec();
    });
    ASSERT_TRUE(support::runLoopUntil([&] { return loads.size() == 2; }));
    EXPECT_EQ(loadsInsideLoop, 0u);
}

TEST_F(NotificationHelpersTest, CheckObserversAddsTheObserversLineToTheReport) {
    // The log outlives a single test, so it has to be emptied before its size means anything.
    observersLog().clear();
    NotificationCenter::defaultCenter().addObserver(
        this, NotificationName::checkObservers, nullptr,
        [](const Notification&) { checkObservers("RinkListView"); });
    NotificationCenter::defaultCenter().post(NotificationName::checkObservers);
    ASSERT_EQ(observersLog().size(), 1u);
    EXPECT_EQ(observersLog().front().text, "   RinkListView");
    ASSERT_TRUE(observersLog().front().attr);
    EXPECT_EQ(observersLog().front().attr->font, reportLineAttributes().font);
}
