/*
 * Joins two conditions, first responder and main window, into one active flag. Responder changes
 * come from the view and main-state changes from window notifications; both end in setActive,
 * which reports flips alone.
 */
#include "shell/SelectionActivity.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Window.h"

using platform::Notification;

void SelectionActivity::followMainState(const void* observer, platform::Window* window) {
    auto& center = platform::NotificationCenter::defaultCenter();
    // Becoming main is not enough: the selection turns active only if the view is still first
    // responder.
    center.addObserver(observer, platform::Window::didBecomeMainNotification, window,
                       [this](const Notification&) { setActive(firstResponder); });
    center.addObserver(observer, platform::Window::didResignMainNotification, window,
                       [this](const Notification&) { setActive(false); });
}

void SelectionActivity::becomeFirstResponder(const platform::Window* window) {
    firstResponder = true;
    setActive(window && window->isMainWindow());
}

void SelectionActivity::resignFirstResponder() {
    firstResponder = false;
    setActive(false);
}

void SelectionActivity::setActive(bool isActive) {
    if (isActive == active) return;
    // Stored before the callback, so that a redraw reading isActive() sees the new state.
    active = isActive;
    changed();
}
