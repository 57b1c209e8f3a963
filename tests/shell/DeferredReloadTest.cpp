#include "shell/DeferredReload.h"

#include "platform/core/NotificationCenter.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

namespace {

// A view's reload that counts the loads its "load data" runs; each load ends the wait, as a view's
// load does.
class DeferredReloadTest : public testing::Test {
protected:
    void SetUp() override {
        reload.observe([this] {
            ++loads;
            reload.loadStarted();
        });
    }
    void TearDown() override {
        support::drainMainThread();
        platform::NotificationCenter::defaultCenter().removeObserver(&view);
    }

    int view = 0;
    DeferredReload reload{&view};
    int loads = 0;
};

} // namespace

TEST_F(DeferredReloadTest, AShownViewLoadsOncePerPassHoweverManyChangesCame) {
    EXPECT_TRUE(reload.needsData(true));
    EXPECT_FALSE(reload.needsData(true));
    EXPECT_FALSE(reload.needsData(true));
    EXPECT_TRUE(reload.isAwaitingData());
    EXPECT_EQ(loads, 0);
    support::drainMainThread();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(reload.isAwaitingData());

    // A change after the load asks again.
    EXPECT_TRUE(reload.needsData(true));
    support::drainMainThread();
    EXPECT_EQ(loads, 2);
}

TEST_F(DeferredReloadTest, AHiddenViewWaitsUntilItIsShown) {
    EXPECT_FALSE(reload.requestAwaitedLoad());
    EXPECT_TRUE(reload.needsData(false));
    EXPECT_FALSE(reload.needsData(false));
    support::drainMainThread();
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(reload.isAwaitingData());

    EXPECT_TRUE(reload.requestAwaitedLoad());
    support::drainMainThread();
    EXPECT_EQ(loads, 1);
    // Shown again with nothing awaited, it does not load.
    EXPECT_FALSE(reload.requestAwaitedLoad());
    support::drainMainThread();
    EXPECT_EQ(loads, 1);
}

TEST_F(DeferredReloadTest, RemovingTheViewsObservationsEndsItsLoads) {
    reload.needsData(true);
    platform::NotificationCenter::defaultCenter().removeObserver(&view);
    support::drainMainThread();
    EXPECT_EQ(loads, 0);
}
