/*
 * Turns key presses into clicks on the header's buttons and opens the today window. keyDown first
 * checks which pane and view option are up, then clicks the matching button through clickIfUsable,
 * so a hidden or disabled button blocks its key as well. Keys without a meaning here are answered
 * with a sound.
 */
#include "mainwindow/MainWindowController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Sound.h"
#include "shell/AppController.h"
#include "shell/KioskMode.h"

#include <cstdio>
#include <cstdlib>

namespace {

const platform::Sound& tinkSound() {
    // Looked up at the first unhandled key and kept until the process ends, so a missing sound
    // aborts the program then, not at launch.
    static const std::shared_ptr<platform::Sound> sound = [] {
        auto found = platform::Sound::named("Tink");
        if (!found) {
            std::fputs("The sound \"Tink\" is missing from the application's resources.\n", stderr);
            std::abort();
        }
        return found;
    }();
    return *sound;
}

// A key acts on a header button only where the user could click it.
void clickIfUsable(platform::Button& button) {
    if (!button.isHidden() && button.isEnabled()) button.performClick();
}

} // namespace

void MainWindowController::todayWindow() {
    if (AppController* app = appController()) app->todayWindow();
    // A kiosk shows the today window alone.
    if (kioskMode) window()->performClose();
}

void MainWindowController::keyDown(const platform::Event& event) {
    const bool paged = currentPaneKind_ == MainWindowPane::schedule ||
                       currentPaneKind_ == MainWindowPane::photos ||
                       currentPaneKind_ == MainWindowPane::documents;
    switch (event.firstCharacter()) {
    case 0:
        break;
    case platform::FunctionKey::leftArrow:
        if (paged) clickIfUsable(*gotoPrevButton);
        break;
    case platform::FunctionKey::rightArrow:
        if (paged) clickIfUsable(*gotoNextButton);
        break;
    // With the gallery or the document collection up there is nothing to go back to: Escape does
    // nothing and stays silent.
    case platform::FunctionKey::escape:
        if ((currentPaneKind_ == MainWindowPane::documents && docViewOption == DocViewOption::single) ||
            (currentPaneKind_ == MainWindowPane::photos && photoViewOption != PhotoViewOption::gallery))
            clickIfUsable(*backButton);
        break;
    default:
        tinkSound().play();
    }
}
