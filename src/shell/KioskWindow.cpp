/*
 * Settles frame, style and screen before the base window is built, then lists a taken screen in
 * one list shared by the kiosk windows, which the next placement reads. Closing or destroying the
 * window removes the entry and ends the hold on its frame.
 */
#include "shell/KioskWindow.h"

#include "shell/KioskMode.h"
#include "shell/KioskPlacement.h"

#include <algorithm>

using platform::Rect;
using platform::Screen;

namespace {

std::vector<Screen>& takenScreens() {
    static std::vector<Screen> taken;
    return taken;
}

} // namespace

KioskWindow::KioskWindow(const Rect& frame) : KioskWindow(place(frame)) {}

KioskWindow::KioskWindow(const Placement& placement)
    : platform::Window(placement.frame, placement.style), screen(placement.screen) {
    if (screen) takenScreens().push_back(*screen);
}

KioskWindow::~KioskWindow() {
    // A window let go of without a close gives its screen back all the same.
    releaseScreen();
}

KioskWindow::Placement KioskWindow::place(const Rect& frame) {
    // The leading :: is needed: inside the class, the member kioskScreen hides the free function.
    if (kioskMode)
        if (const auto free = ::kioskScreen(Screen::screens(), Screen::mainScreen(), takenScreens()))
            return {free->frame, platform::WindowStyle::kiosk, free};
    return {frame, platform::WindowStyle::titled, std::nullopt};
}

void KioskWindow::close() {
    if (closing) return;
    closing = true;
    releaseScreen();
    platform::Window::close();
}

// Resetting the member makes a second call, such as the destructor's after a close, do nothing.
void KioskWindow::releaseScreen() {
    if (!screen) return;
    auto& taken = takenScreens();
    if (const auto found = std::find(taken.begin(), taken.end(), *screen); found != taken.end())
        taken.erase(found);
    screen.reset();
}

const std::vector<Screen>& KioskWindow::screensInUse() {
    return takenScreens();
}

Rect KioskWindow::constrainFrame(const Rect& frame) const {
    return screen ? screen->frame : frame;
}
