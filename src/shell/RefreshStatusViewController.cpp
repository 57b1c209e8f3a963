/*
 * Runs the part common to both refresh-status popovers. The first call of view() builds the
 * content through the subclass and subscribes to notifications and the clock timer; from then on
 * status changes, time-of-day changes and, while something moves fast, clock ticks lead to
 * update(), which rewrites the texts from the source. A change of the error state closes the
 * popover and asks the delegate for the other kind. close() ends the subscriptions.
 */
#include "shell/RefreshStatusViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "shell/ClockTimer.h"
#include "shell/NotificationHelpers.h"
#include "sync/dates/TimeText.h"
#include "sync/notifications/NotificationNames.h"

#include <iostream>

using platform::Label;
using platform::Rect;
using platform::View;

namespace {

constexpr double width = 300;
constexpr double statusHeight = 112;
// Up to this many seconds away, the next refresh counts down.
constexpr double countdownSeconds = 300;

std::shared_ptr<Label> addLabel(View& content, const Rect& frame, const std::string& text = {}) {
    auto label = std::make_shared<Label>(frame, text);
    content.addSubview(label);
    return label;
}

} // namespace

RefreshStatusViewController::~RefreshStatusViewController() = default;

std::shared_ptr<View> RefreshStatusViewController::view() {
    // The content is made once; a second pass would subscribe the controller again.
    if (!content) {
        content = makeView();
        awakeFromNib();
    }
    return content;
}

// The outlets are plain pointers into the view, which keeps its subviews alive. With a width of
// 300, the value column starts at 112 and is 176 wide, so it ends at 288 and leaves a margin of
// 12; the button ends there too.
std::shared_ptr<View> RefreshStatusViewController::makeStatusView(double extraHeight) {
    auto view = std::make_shared<View>(Rect{0, 0, width, statusHeight + extraHeight});
    nameField = addLabel(*view, {12, 10, width - 24, 20}).get();
    nameField->setFont(platform::Font::boldSystemFont(13));
    addLabel(*view, {12, 36, 100, 18}, "Last refresh:");
    lastRefreshTimeField = addLabel(*view, {112, 36, width - 124, 18}).get();
    addLabel(*view, {12, 56, 100, 18}, "Next refresh:");
    nextRefreshTimeField = addLabel(*view, {112, 56, width - 124, 18}).get();
    auto refresh = std::make_shared<platform::Button>(Rect{width - 124, 80, 112, 24}, "Refresh Now",
                                                      platform::Button::Type::push);
    // Captures a plain this: the controller holds the view, and through it this action.
    refresh->setAction([this](platform::Button&) { refreshNow(); });
    view->addSubview(refresh);
    refreshNowButton = refresh.get();
    return view;
}

void RefreshStatusViewController::awakeFromNib() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, NotificationName::currentTimeOfDayChanged, nullptr,
                       [this](const platform::Notification&) { timeChanged(); });
    center.addObserver(this, NotificationName::refreshStatusChanged, nullptr,
                       [this](const platform::Notification& notification) { statusChanged(notification); });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [this](const platform::Notification&) {
                           checkObservers(showsErrorState() ? "CautionPopoverViewController"
                                                            : "RefreshPopoverViewController");
                       });
    // Needs the controller to be held by a shared_ptr already, so this can't run from a
    // constructor.
    clockTimer().addTimeDelegate(shared_from_this());
    nameField->setStringValue(dataSource ? dataSource->name() : std::string());
    update();
}

void RefreshStatusViewController::close() {
    // One call covers the three subscriptions, as they share the same observer.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    clockTimer().removeTimeDelegate(this);
}

void RefreshStatusViewController::timeChanged() {
    update();
}

void RefreshStatusViewController::updateTimeWithNow(platform::TimeInterval) {
    // The time passed in is not used, since update() reads the clock itself; ticks are skipped
    // while the texts change slowly.
    if (frequentUpdates) update();
}

void RefreshStatusViewController::update() {
    std::string last = "Never";
    // Recomputed on each update: true when the last refresh is under 60 seconds old, a refresh is
    // running, or the next is at most 300 seconds away.
    frequentUpdates = false;
    if (const auto stamp = dataSource->lastRefreshTimeStamp()) {
        const double seconds = platform::Clock::now() - *stamp;
        last = minutesOrHoursString(seconds) + " ago";
        frequentUpdates = seconds < 60;
    }
    lastRefreshTimeField->setStringValue(last);
    showErrorLog();

    std::string next;
    const bool running = dataSource->refreshInProgress();
    refreshNowButton->setEnabled(!running);
    if (running) {
        frequentUpdates = true;
        next = "In progress…";
    } else if (const double seconds = dataSource->secondsToNextRefresh(); seconds > countdownSeconds) {
        // At 420 seconds the coarse text is enough; at 300 the branch below counts down instead.
        // At zero or less the text stays empty.
        next = minutesOrHoursString(seconds);
    } else if (seconds > 0) {
        next = elapsedShortString(seconds);
        frequentUpdates = true;
    }
    nextRefreshTimeField->setStringValue(next);
}

void RefreshStatusViewController::statusChanged(const platform::Notification& notification) {
    if (notification.object != dataSource.get()) return;
    // With the caution popover open, a source still in error gives true == true and the popover
    // stays; once it recovers, false == true fails and the popovers are swapped.
    if ((dataSource->errorCode() != ErrorCode::noError) == showsErrorState()) {
        statusKept();
        return;
    }
    // The close reaches the window first, which lets go of this controller.
    const auto self = shared_from_this();
    if (popover) popover->close();
    if (delegate) delegate->showRefreshPopover(dataSource, button);
}

void RefreshStatusViewController::refreshNow() {
    if (dataSource->refreshInProgress()) return;
    std::cout << "Begin refresh (user request)" << std::endl;
    dataSource->refreshNow();
    // Lets the next clock tick update the texts, whether or not a status notification has arrived.
    frequentUpdates = true;
}
