/*
 * Queues notifications on the shared default queue and checks when they come out: merged while
 * they wait, held back under a nested loop, menu or modal alert, and let through under a popover.
 * The fixture's observer records each delivered object, and tests run the main loop until enough
 * have arrived. Nothing is delivered inside the enqueue call itself, so every test has to pump
 * events before it can see a result.
 */
#include "platform/ui/NotificationQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Popover.h"
#include "platform/ui/View.h"
#include "platform/ui/detail/ViewWidget.h"
#include "support/EventLoop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace platform;

namespace {

const char* const loadData = "load data";

class NotificationQueueTest : public testing::Test {
protected:
    void SetUp() override {
        // The null object leaves the observer unfiltered, so it records both &first and &second.
        NotificationCenter::defaultCenter().addObserver(
            this, loadData, nullptr, [this](const Notification& n) { delivered.push_back(n.object); });
    }
    void TearDown() override {
        // The queue is shared by the whole process, so leftovers are flushed while this observer
        // is still registered; otherwise they could turn up in the next test's record.
        support::drainMainThread();
        NotificationCenter::defaultCenter().removeObserver(this);
    }

    static void enqueue(const void* object) {
        NotificationQueue::defaultQueue().enqueueNotification(Notification{loadData, object, nullptr, {}});
    }
    bool deliveredAll(std::size_t count) {
        // At least this many: a surplus delivery also passes, so tests that need an exact count
        // drain again and then compare.
        return support::runLoopUntil([&] { return delivered.size() >= count; });
    }

    std::vector<const void*> delivered;
    // Only the addresses of these two serve, as distinct notification objects.
    int first = 0;
    int second = 0;
};

} // namespace

TEST_F(NotificationQueueTest, EnqueuesInOnePassAreCoalescedPerNameAndObject) {
    enqueue(&first);
    enqueue(&first);
    enqueue(&second);
    enqueue(&first);
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(deliveredAll(2));
    support::drainMainThread();
    // Three requests for &first and one for &second give two deliveries, ordered by the earliest
    // request of each.
    EXPECT_EQ(delivered, (std::vector<const void*>{&first, &second}));

    // Once posted, the next enqueue is a new request.
    enqueue(&first);
    ASSERT_TRUE(deliveredAll(3));
    EXPECT_EQ(delivered.back(), &first);
}

TEST_F(NotificationQueueTest, AnEnqueueFromAnotherThreadJoinsTheWaitingOne) {
    enqueue(&first);
    // Joining without running the loop keeps the first request waiting when the second one
    // arrives.
    std::thread([&] { enqueue(&first); }).join();
    ASSERT_TRUE(deliveredAll(1));
    support::drainMainThread();
    support::drainMainThread();
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(NotificationQueueTest, ObserversThatEnqueueAgainAreServedInTheNextPass) {
    int rounds = 0;
    NotificationCenter::defaultCenter().addObserver(&rounds, loadData, &second, [&](const Notification&) {
        // Rounds 1 and 2 enqueue again and round 3 does not. If a request made during delivery
        // were merged into the one being delivered, the count would stay at 1.
        if (++rounds < 3) enqueue(&second);
    });
    enqueue(&second);
    ASSERT_TRUE(support::runLoopUntil([&] { return rounds == 3; }));
    // The observer holds a reference to the local counter, and TearDown removes only the fixture's
    // own observer.
    NotificationCenter::defaultCenter().removeObserver(&rounds);
}

TEST_F(NotificationQueueTest, NotificationsWaitWhileANestedLoopRuns) {
    enqueue(&first);
    QEventLoop nested;
    bool checked = false;
    // The timer can fire only once exec() runs, so &first is queued outside the nested loop and
    // &second inside it.
    QTimer::singleShot(0, &nested, [&] {
        // Deliver anything posted so far inside the nested loop, then look.
        support::drainMainThread();
        enqueue(&second);
        support::drainMainThread();
        checked = delivered.empty();
        nested.quit();
    });
    nested.exec();
    EXPECT_TRUE(checked);
    ASSERT_TRUE(deliveredAll(2));
    EXPECT_EQ(delivered, (std::vector<const void*>{&first, &second}));
}

TEST_F(NotificationQueueTest, NotificationsWaitWhileAMenuIsOpen) {
    QMenu menu;
    menu.addAction("Refresh");
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(support::runLoopUntil([&] { return menu.isVisible(); }));
    enqueue(&first);
    support::drainMainThread();
    support::drainMainThread();
    EXPECT_TRUE(delivered.empty());
    menu.close();
    ASSERT_TRUE(deliveredAll(1));
}

TEST_F(NotificationQueueTest, NotificationsAreDeliveredWhileAPopoverIsOpen) {
    View anchor({0, 0, 40, 20});
    anchor.widget()->show();
    Popover popover;
    popover.setContentView(std::make_shared<View>(Rect{0, 0, 100, 50}));
    popover.showRelativeToRect(anchor.bounds(), anchor, RectEdge::maxY);
    // The popover is an active popup just as a menu is, so a popup alone must not hold the queue
    // back.
    ASSERT_TRUE(support::runLoopUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    enqueue(&first);
    ASSERT_TRUE(deliveredAll(1));
    EXPECT_TRUE(popover.isShown());
}

TEST_F(NotificationQueueTest, NotificationsWaitWhileAModalAlertRuns) {
    bool checked = false;
    // Set up before runModal(), which blocks; the callback then runs inside the alert's own loop.
    QTimer::singleShot(0, [&] {
        enqueue(&first);
        support::drainMainThread();
        support::drainMainThread();
        checked = delivered.empty();
        // The test answers the alert.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) box->buttons().front()->click();
    });
    Alert alert;
    alert.setMessageText("Server unreachable");
    EXPECT_EQ(alert.runModal(), 0);
    EXPECT_TRUE(checked);
    ASSERT_TRUE(deliveredAll(1));
}
