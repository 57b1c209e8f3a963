/*
 * Tests both kinds of status popover against a fake data source, with a set clock and real mouse
 * clicks. A click on the anchor button goes through the fake window, which opens a popover, keeps
 * it in open and notes its kind. The tests then change the source's fields and make the popover
 * look again: through post() for a status change, or through updateTimeWithNow and the time-of-day
 * notification for the clock. Changing a field alone tells the popover nothing.
 */
#include "shell/RefreshStatusPopover.h"

#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"
#include "shell/CautionPopoverViewController.h"
#include "shell/RefreshPopoverViewController.h"
#include "support/EventLoop.h"
#include "sync/notifications/NotificationNames.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using platform::Button;
using platform::TimeInterval;

namespace {

// Time stamps in the tests are offsets from this instant, so the expected texts don't depend on
// the real time.
constexpr TimeInterval now = 731419200.0;

// A data source whose state the test sets.
class FakeSource final : public RefreshableProtocol {
public:
    std::string name() const override { return sourceName; }
    std::optional<TimeInterval> lastRefreshTimeStamp() const override { return lastRefresh; }
    bool refreshInProgress() const override { return inProgress; }
    double secondsToNextRefresh() const override { return nextRefresh; }
    ErrorCode errorCode() const override { return error; }
    std::string errorLog() const override { return log; }
    // Starts a refresh that never ends by itself and announces nothing; a test has to call post()
    // to let the popover see it.
    void refreshNow() override {
        ++refreshes;
        inProgress = true;
    }
    void post() {
        // The source is the object of the notification, which lets a popover tell its own source
        // from others.
        platform::NotificationCenter::defaultCenter().post(NotificationName::refreshStatusChanged, this);
    }

    std::string sourceName = "Harborview Ice Arena";
    // Empty as long as there has been no refresh, which the popover shows as "Never".
    std::optional<TimeInterval> lastRefresh;
    bool inProgress = false;
    double nextRefresh = -1;
    ErrorCode error = ErrorCode::noError;
    std::string log;
    int refreshes = 0;
};

// A window that opens the popovers on its refresh button, as the windows do.
class FakeWindow final : public RefreshDelegateProtocol, public std::enable_shared_from_this<FakeWindow> {
public:
    void showRefreshPopover(std::shared_ptr<RefreshableProtocol> dataSource,
                            std::shared_ptr<Button> anchor) override {
        // The previous popover of the button is gone before the next opens.
        EXPECT_EQ(open, nullptr);
        // The callback runs when the popover closes and empties open, which the check above relies
        // on at the next opening. shared_from_this needs a window owned by a shared_ptr, as the
        // fixture's is.
        open = showRefreshStatusPopover(shared_from_this(), std::move(dataSource), std::move(anchor), [this] {
            open.reset();
            ++closes;
        });
        // True stands for the caution kind, so a flip from normal to caution leaves {false, true}.
        kinds.push_back(open->showsErrorState());
    }
    std::shared_ptr<RefreshStatusViewController> open;
    std::vector<bool> kinds;
    int closes = 0;
};

class RefreshStatusPopoverTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setNow(now);
        window.makeKeyAndOrderFront();
        window.contentView()->addSubview(button);
        // The button opens popovers through the same delegate method that a flip uses. The sender
        // is turned back into a shared pointer because the popover's anchor is passed as one.
        button->setAction([this](Button& sender) {
            delegate->showRefreshPopover(source, std::static_pointer_cast<Button>(sender.shared_from_this()));
        });
        // The clicks are sent to the native window, so it has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.widget()));
    }
    void TearDown() override {
        if (delegate->open) delegate->open->popover->close();
        support::drainMainThread();
        // Takes the set time back, so that later tests don't inherit it.
        platform::Clock::setNow(std::nullopt);
    }
    // The click is aimed at the window and not at the button, which leaves Qt to decide who gets
    // it when a popup is open. Draining then completes whatever the click has queued.
    void clickInWindow(int x, int y) {
        QTest::mouseClick(window.widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        support::drainMainThread();
    }
    // The button spans 20 to 100 across and 200 to 228 down, so this point lies inside it.
    void clickButton() { clickInWindow(50, 214); }
    // Needs an open popover. Fetch the reference again after a flip, since a different controller
    // is shown then.
    RefreshStatusViewController& shown() {
        EXPECT_NE(delegate->open, nullptr);
        return *delegate->open;
    }
    std::pair<std::string, std::string> texts() {
        return {shown().lastRefreshTimeField->stringValue(), shown().nextRefreshTimeField->stringValue()};
    }

    platform::Window window{{40, 40, 400, 300}};
    std::shared_ptr<Button> button =
        std::make_shared<Button>(platform::Rect{20, 200, 80, 28}, "", Button::Type::push);
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    std::shared_ptr<FakeWindow> delegate = std::make_shared<FakeWindow>();
};

TEST_F(RefreshStatusPopoverTest, TextsFollowTheStateOfTheSourceAtASetClock) {
    struct Case {
        std::optional<TimeInterval> secondsAgo;
        bool inProgress;
        double nextRefresh;
        std::string last;
        std::string next;
        bool frequent;
    };
    // 14000 seconds are 3 hours and 3200 seconds, shown as 53 minutes with the rest cut off. The
    // limits are checked on both sides: 300 seconds still count down as "5:00", 301 give "5
    // minutes". A next refresh of 0 or -1 leaves the text empty. Updates are frequent while either
    // text shows seconds or a refresh is running.
    const Case cases[] = {
        {std::nullopt, false, -1, "Never", "", false},
        {std::nullopt, true, -1, "Never", "In progress…", true},
        {30, false, 14000, "30 sec ago", "3 hr 53 min", true},
        {60, false, 300, "60 sec ago", "5:00", true},
        {7200, false, 301, "2 hours ago", "5 minutes", false},
        {7200, false, 0, "2 hours ago", "", false},
    };
    // Six states under four error codes open 24 popovers; the texts must be the same in both
    // kinds.
    for (const ErrorCode error :
         {ErrorCode::noError, ErrorCode::connectionError, ErrorCode::serverError, ErrorCode::invalidData})
        for (const Case& c : cases) {
            // The state is set before the click, because the popover takes its first texts from
            // the source as it opens.
            source->error = error;
            source->log = "Could not reach the server.\n";
            source->lastRefresh = c.secondsAgo ? std::optional(now - *c.secondsAgo) : std::nullopt;
            source->inProgress = c.inProgress;
            source->nextRefresh = c.nextRefresh;
            clickButton();
            RefreshStatusViewController& controller = shown();
            EXPECT_EQ(controller.showsErrorState(), error != ErrorCode::noError);
            EXPECT_EQ(controller.nameField->stringValue(), "Harborview Ice Arena");
            EXPECT_EQ(texts(), std::pair(c.last, c.next)) << c.last << " / " << c.next;
            EXPECT_EQ(controller.frequentUpdates, c.frequent) << c.last << " / " << c.next;
            EXPECT_EQ(controller.refreshNowButton->isEnabled(), !c.inProgress);
            if (auto* caution = dynamic_cast<CautionPopoverViewController*>(&controller)) {
                EXPECT_EQ(caution->messageView->attributedText().string(), source->log);
            }
            // Closing ends the controller's life here, so the reference must not be used after
            // this line. The next round needs open to be empty, or its click would meet a popover
            // that is still there.
            controller.popover->close();
            ASSERT_EQ(delegate->open, nullptr);
        }
}

TEST_F(RefreshStatusPopoverTest, SecondsCountAtEveryTickAndMinutesOnlyAtTheMinute) {
    source->lastRefresh = now - 30;
    clickButton();
    platform::Clock::setNow(now + 1);
    // The tick is given by hand, with the clock set to the same time, so the test needs no real
    // waiting.
    shown().updateTimeWithNow(now + 1);
    EXPECT_EQ(texts().first, "31 sec ago");

    platform::Clock::setNow(now + 40);
    // 70 seconds after the refresh the text changes to minutes, and the updates at each tick end
    // with it.
    shown().updateTimeWithNow(now + 40);
    EXPECT_EQ(texts().first, "1 minute ago");
    EXPECT_FALSE(shown().frequentUpdates);
    platform::Clock::setNow(now + 100);
    // 130 seconds have passed, but a tick no longer touches a text in minutes. It stays at "1
    // minute ago" until the notification below brings it to 2 minutes.
    shown().updateTimeWithNow(now + 100);
    EXPECT_EQ(texts().first, "1 minute ago");
    platform::NotificationCenter::defaultCenter().post(NotificationName::currentTimeOfDayChanged);
    EXPECT_EQ(texts().first, "2 minutes ago");
}

TEST_F(RefreshStatusPopoverTest, RefreshNowStartsOneRefreshAndIsOffWhileItRuns) {
    clickButton();
    Button& refresh = *shown().refreshNowButton;
    testing::internal::CaptureStdout();
    // The first click starts the refresh, and the post that follows makes the popover disable its
    // button. The second click then lands on a disabled button, so there is one line of output and
    // one refresh.
    for (int click = 0; click < 2; ++click) {
        const QPoint place = refresh.widget()->rect().center();
        QTest::mouseClick(refresh.widget()->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          refresh.widget()->mapTo(refresh.widget()->window(), place));
        support::drainMainThread();
        source->post();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Begin refresh (user request)\n");
    EXPECT_EQ(source->refreshes, 1);
    EXPECT_EQ(texts().second, "In progress…");
    EXPECT_FALSE(refresh.isEnabled());
    EXPECT_TRUE(shown().frequentUpdates);
}

TEST_F(RefreshStatusPopoverTest, AFlipClosesOneKindBeforeTheOtherOpensOnTheSameButton) {
    clickButton();
    source->error = ErrorCode::serverError;
    source->log = "Server error 500.\n";
    // Another source's change leaves the popover as it is.
    FakeSource other;
    other.error = ErrorCode::connectionError;
    other.post();
    EXPECT_EQ(delegate->kinds, std::vector<bool>{false});

    source->post();
    EXPECT_EQ(delegate->kinds, (std::vector<bool>{false, true}));
    // The first popover has closed by the time the second is shown, so the two never share the
    // button.
    EXPECT_EQ(delegate->closes, 1);
    EXPECT_TRUE(shown().popover->isShown());
    EXPECT_EQ(shown().popover->positioningView(), button.get());
    // The count shows that the closed controller has been destroyed and isn't kept alive by a
    // leftover reference.
    EXPECT_EQ(platform::InstanceCounted<RefreshPopoverViewController>::liveInstances(), 0);

    source->error = ErrorCode::noError;
    source->post();
    EXPECT_EQ(delegate->kinds, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(delegate->closes, 2);
    EXPECT_EQ(platform::InstanceCounted<CautionPopoverViewController>::liveInstances(), 0);
}

TEST_F(RefreshStatusPopoverTest, ASecondClickOnTheButtonClosesThePopoverAndOpensNothing) {
    clickButton();
    // The second click is meant to meet an open popup, so the test waits until Qt reports one.
    ASSERT_TRUE(support::runLoopUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    clickButton();
    EXPECT_EQ(delegate->open, nullptr);
    // A single entry shows that the click which closed the popover did not also reach the button's
    // action and open another.
    EXPECT_EQ(delegate->kinds.size(), 1u);
    EXPECT_EQ(delegate->closes, 1);
    // The next click opens it again.
    clickButton();
    EXPECT_EQ(delegate->kinds.size(), 2u);
}

TEST_F(RefreshStatusPopoverTest, TheLogScrollsToItsEndOnAStatusChangeNotOnTheClock) {
    source->error = ErrorCode::connectionError;
    // Eighty lines are more than the view can show, which the check for a scroll range above 0
    // confirms.
    for (int line = 0; line < 80; ++line)
        source->log += "Connection failed at line " + std::to_string(line) + "\n";
    clickButton();
    auto& caution = dynamic_cast<CautionPopoverViewController&>(shown());
    QScrollBar* bar = caution.messageView->widget()->findChild<QAbstractScrollArea*>()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_GE(bar->value(), bar->maximum() - 4); // the document margin

    // Starting from the top makes a jump to the end visible. The log grows too, yet a change of
    // the clock has to leave the reader's place alone.
    bar->setValue(0);
    source->log += "Connection failed again\n";
    platform::NotificationCenter::defaultCenter().post(NotificationName::currentTimeOfDayChanged);
    EXPECT_EQ(bar->value(), 0);
    // The same longer log now arrives as a status change, and this time the view moves to the end.
    source->post();
    EXPECT_GE(bar->value(), bar->maximum() - 4); // the document margin
}

} // namespace
