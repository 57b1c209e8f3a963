/*
 * Connects the today window to its buttons, to notifications and to the application, from loading
 * to closing. Handlers first check whether a notification concerns the chosen rink, then refresh
 * one part or request a load. Load requests are merged through a flag and come back as a queued
 * notification to this same controller. Closing undoes the connections before the controller is
 * handed to the application for removal.
 */
#include "schedule/TodayWindowController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Window.h"
#include "schedule/InfoView.h"
#include "schedule/TodayScheduleView.h"
#include "shell/AppController.h"
#include "shell/BoxView.h"
#include "shell/ImageDisplayView.h"
#include "shell/KioskMode.h"
#include "shell/NotificationHelpers.h"
#include "shell/RefreshStatusViewController.h"
#include "shell/SharedStyles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <functional>

using platform::Notification;
using platform::NotificationCenter;

namespace {

// The label colour is a starting value; applyColorMode assigns it again.
platform::TextAttributes centredName(double size) {
    return {platform::Font::systemFont(size), platform::Color::labelColor(), centeredParagraphStyle()};
}

} // namespace

TodayWindowController::TodayWindowController()
    : platform::WindowController(todayWindowLayoutName), rinkNameAttr(centredName(24)),
      venueNameAttr(centredName(20)) {
    addAction("printWindow", [this] { printWindow(); });
}

TodayWindowController::~TodayWindowController() {
    // The handlers capture a plain pointer to this controller, so none may stay registered after
    // it is gone. The removal is repeated here for a controller whose window never went through
    // windowWillClose.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The popovers' controllers point back at this one.
    closePopovers();
}

void TodayWindowController::windowDidLoad() {
    observeNotifications();
    // The provider looks up the rink and the colour mode each time it is asked, so a new logo or
    // mode needs only a redraw. It returns no image without a rink or its info.
    logoView->setImageProvider([this]() -> std::shared_ptr<const platform::Image> {
        const auto chosen = chosenRink();
        const auto info = chosen ? chosen->rinkInfo() : nullptr;
        if (!info) return nullptr;
        return isDark() ? info->darkLogoImage() : info->logoImage();
    });
    // Digits of equal width keep the time from shifting as it changes; the size is still the one
    // the layout gave the field.
    timeField->setFont(platform::Font::monospacedDigitSystemFont(timeField->font().pointSize(),
                                                                 platform::Font::Weight::regular));
    contentBox->setBgColor(contentBackground2Color());
    closeWindowButton->setHidden(!kioskMode);
    refreshButton->setAction([this](platform::Button&) { showRefreshRinkStatus(); });
    gearButton->setAction([this](platform::Button&) { changeSettings(); });
    closeWindowButton->setAction([this](platform::Button&) { window()->performClose(); });
}

void TodayWindowController::observeNotifications() {
    auto& center = NotificationCenter::defaultCenter();
    const auto observe = [&](const char* name, const void* object,
                             std::function<void(const Notification&)> handler) {
        center.addObserver(this, name, object, std::move(handler));
    };
    // Observed with this controller as the object, so one window's request does not make the
    // others load.
    observe(NotificationName::loadData, this, [this](const Notification&) { loadData(); });
    observe(NotificationName::venuesChanged, nullptr, [this](const Notification& n) {
        if (concernsRink(n)) venuesChanged();
    });
    observe(NotificationName::schedulesChanged, nullptr, [this](const Notification& n) {
        if (concernsRink(n)) requestLoad();
    });
    observe(NotificationName::weeklyScheduleChanged, nullptr, [this](const Notification& n) {
        const auto* weekOf = n.value<std::uint32_t>("weekOf");
        // Both ends of the week count: a current day equal to weekOf or to its weekEnd reloads. A
        // notification without a weekOf is ignored.
        if (concernsRink(n) && weekOf && *weekOf <= currentDate && currentDate <= weekEnd(*weekOf))
            requestLoad();
    });
    // Both names run the same tick. If they arrive together, the second finds the minute and day
    // already stored and requests nothing more.
    for (const char* name : {NotificationName::currentTimeOfDayChanged, NotificationName::currentDateChanged})
        observe(name, nullptr, [this](const Notification&) { timeChanged(); });
    // The whole line: the rink's name alone would drop the venue's line and ignore the venue count.
    observe(NotificationName::rinkInfoChanged, nullptr, [this](const Notification& n) {
        if (concernsRinkID(n)) updateInfoText();
    });
    observe(NotificationName::rinkLogoChanged, nullptr, [this](const Notification& n) {
        if (concernsRinkID(n)) logoView->setNeedsDisplay();
    });
    observe(NotificationName::rinkDataRemoved, nullptr, [this](const Notification& n) {
        if (!concernsRink(n)) return;
        // The reference is dropped before rinkSelected runs, so that the window is set up again
        // with no rink instead of the removed one.
        rink.reset();
        rinkSelected();
    });
    observe(NotificationName::refreshStatusChanged, nullptr, [this](const Notification& n) {
        if (concernsRink(n)) updateRefreshImage();
    });
    observe(NotificationName::checkObservers, nullptr,
            [this](const Notification&) { checkObservers(className()); });
}

bool TodayWindowController::concernsRink(const Notification& notification) const {
    const auto chosen = chosenRink();
    // Compares addresses, so the sender must post the rink data itself as the object. Without a
    // chosen rink nothing matches.
    return chosen && notification.object == static_cast<const void*>(chosen.get());
}

// For notifications that name the rink by number in their values instead of by object; a missing
// "rinkID" counts as no match.
bool TodayWindowController::concernsRinkID(const Notification& notification) const {
    const auto chosen = chosenRink();
    const auto* rinkID = notification.value<std::int64_t>("rinkID");
    return chosen && rinkID && *rinkID == chosen->rinkID;
}

void TodayWindowController::requestLoad() {
    // While a load is pending, further requests return here, so three schedule changes in a row
    // queue a single load. The flag is set before queuing and has to be cleared by the load, or
    // later requests would be dropped.
    if (awaitingData) return;
    awaitingData = true;
    enqueueNotification({NotificationName::loadData, this, {}, {}});
}

bool TodayWindowController::windowShouldClose(platform::Window&) {
    const AppController* app = appController();
    // The popovers are closed before the flags are read below; in the other order an open one
    // would still hold up the quit.
    if (app && app->terminating()) closePopovers();
    return !showingRefreshPopover && !showingCautionPopover && !showingOptionsPopover;
}

void TodayWindowController::windowWillClose(platform::Window&) {
    // A close that asked no one (the application's own) may find a popover still open.
    closePopovers();
    // The cursor hider belongs to the application and outlives this window, so hiding has to be
    // switched off here.
    setCursorHiding(false);
    NotificationCenter::defaultCenter().removeObserver(this);
    todayScheduleView->close();
    // The provider captures this controller, so the logo view must not keep it past the close.
    logoView->setImageProvider(nullptr);
    if (AppController* app = appController()) app->removeWindowController(*this, !kioskMode);
}

void TodayWindowController::windowDidBecomeMain(platform::Window&) {
    setCursorHiding(kioskMode);
}

void TodayWindowController::windowDidResignMain(platform::Window&) {
    setCursorHiding(false);
}

void TodayWindowController::setCursorHiding(bool enable) {
    if (AppController* app = appController()) app->cursorHider().setEnableCursorHiding(enable);
}

void TodayWindowController::keyDown(const platform::Event&) {
    // The sound is looked up at the first key and kept. If the lookup fails, the key is silent and
    // the next one tries again.
    if (!keySound) keySound = platform::Sound::named("Tink");
    if (keySound) keySound->play();
}

std::shared_ptr<platform::Button> TodayWindowController::shared(platform::Button* button) const {
    // Shares the ownership the button already has instead of starting a second count, which would
    // delete it twice. The button must not be null and must already be held by a shared pointer.
    return std::static_pointer_cast<platform::Button>(button->shared_from_this());
}
