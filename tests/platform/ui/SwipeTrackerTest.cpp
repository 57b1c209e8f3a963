#include "platform/ui/SwipeTracker.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

struct Call {
    double amount;
    EventPhase phase;
    bool isComplete;
    bool operator==(const Call&) const = default;
};

// Starts a swipe from every scroll event it gets, as a page's swipe controller does.
class Swiping final : public View {
public:
    using View::View;
    double minAmount = -1;
    double maxAmount = 1;
    // The handler answers true (stop) from this call on; none: never.
    std::size_t stopAt = SIZE_MAX;
    std::vector<Call> calls;
    int scrollEvents = 0;

    void scrollWheel(const Event& event) override {
        ++scrollEvents;
        SwipeTracker::trackSwipeEvent(event, minAmount, maxAmount, 200,
                                      [this](double amount, EventPhase phase, bool isComplete) {
                                          calls.push_back({amount, phase, isComplete});
                                          return calls.size() >= stopAt;
                                      });
    }
};

class SwipeTrackerTest : public testing::Test {
protected:
    void SetUp() override {
        window.contentView()->addSubview(view);
        window.makeKeyAndOrderFront();
    }
    void TearDown() override { window.orderOut(); }

    // A touchpad scroll as the platform hands it to the window, moving `dx` points across.
    void scroll(int dx, Qt::ScrollPhase phase) {
        const QPointF at(50, 50);
        QWheelEvent event(at, window.widget()->mapToGlobal(at), QPoint(dx, 0), QPoint(dx * 4, 0),
                          Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(window.widget()->windowHandle(), &event);
    }

    Window window{{50, 50, 300, 200}};
    std::shared_ptr<Swiping> view = std::make_shared<Swiping>(Rect{0, 0, 300, 200});
};

TEST_F(SwipeTrackerTest, ASwipePastHalfWayEndsAtAFullPageAndItsEventsReachNoView) {
    scroll(0, Qt::ScrollBegin);
    EXPECT_TRUE(SwipeTracker::isTracking());
    for (int i = 0; i < 4; ++i)
        scroll(-30, Qt::ScrollUpdate);
    scroll(0, Qt::ScrollEnd);
    EXPECT_FALSE(SwipeTracker::isTracking());

    const std::vector<Call> expected = {{-0.15, EventPhase::changed, false},
                                        {-0.3, EventPhase::changed, false},
                                        {-0.45, EventPhase::changed, false},
                                        {-0.6, EventPhase::changed, false},
                                        {-1, EventPhase::ended, true}};
    ASSERT_EQ(view->calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(view->calls[i].amount, expected[i].amount, 1e-9) << i;
        EXPECT_EQ(view->calls[i].phase, expected[i].phase) << i;
        EXPECT_EQ(view->calls[i].isComplete, expected[i].isComplete) << i;
    }
    EXPECT_EQ(view->scrollEvents, 1);

    // The next gesture starts a new swipe.
    scroll(0, Qt::ScrollBegin);
    EXPECT_TRUE(SwipeTracker::isTracking());
    EXPECT_EQ(view->scrollEvents, 2);
    scroll(0, Qt::ScrollEnd);
}

TEST_F(SwipeTrackerTest, TheAmountKeepsToItsFirstDirectionAndLimitsAndAShortSwipeEndsAtZero) {
    view->maxAmount = 0;
    scroll(0, Qt::ScrollBegin);
    scroll(60, Qt::ScrollUpdate);
    scroll(-80, Qt::ScrollUpdate);
    scroll(-20, Qt::ScrollUpdate);
    scroll(-300, Qt::ScrollUpdate);
    // Turning back past the start is held at 0 rather than crossing over.
    scroll(400, Qt::ScrollUpdate);
    scroll(0, Qt::ScrollEnd);
    std::vector<double> amounts;
    for (const Call& call : view->calls)
        amounts.push_back(call.amount);
    // No page before: the swipe to the right stays at 0 and fixes no direction.
    EXPECT_EQ(amounts, (std::vector<double>{0, -0.1, -0.2, -1, 0, 0}));
    EXPECT_TRUE(view->calls.back().isComplete);
}

TEST_F(SwipeTrackerTest, AnAnswerOfStopEndsTheTrackingAndLaterEventsReachTheViewsAgain) {
    view->stopAt = 2;
    scroll(0, Qt::ScrollBegin);
    scroll(-30, Qt::ScrollUpdate);
    scroll(-30, Qt::ScrollUpdate);
    EXPECT_FALSE(SwipeTracker::isTracking());
    ASSERT_EQ(view->calls.size(), 2u);
    EXPECT_FALSE(view->calls.back().isComplete);

    // An event that begins no gesture starts nothing.
    scroll(-30, Qt::ScrollUpdate);
    EXPECT_EQ(view->scrollEvents, 2);
    EXPECT_FALSE(SwipeTracker::isTracking());
}

} // namespace
