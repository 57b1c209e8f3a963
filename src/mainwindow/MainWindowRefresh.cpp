/*
 * Shows the refresh state of the current rink and of the main data on two buttons, and opens a
 * status popover from either one. refreshStatusChanged finds the button to update by comparing the
 * notification's object with the two data sources. One popover at most is open at a time:
 * openPopover holds it until the close callback resets it.
 */
#include "mainwindow/MainWindowController.h"

#include "platform/core/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Popover.h"
#include "shell/RefreshStatusPopover.h"
#include "shell/RefreshStatusViewController.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkData.h"

using platform::Button;

namespace {

// shared_from_this gives a pointer to a base type, hence the cast back. The button must already be
// owned by a shared_ptr.
std::shared_ptr<Button> shared(Button& button) {
    return std::static_pointer_cast<Button>(button.shared_from_this());
}

} // namespace

void MainWindowController::wireRefreshButtons() {
    for (Button* button : {refreshRinkButton, refreshMainButton})
        button->setImagePosition(Button::ImagePosition::imageOnly);
    // The rink's button starts without an error; setCurrentRink puts the real state on it once
    // there is data.
    showRefreshState(*refreshRinkButton, ErrorCode::noError);
    if (DataModel* model = dataModel()) showRefreshState(*refreshMainButton, model->errorCode());
    refreshRinkButton->setAction([this](Button&) { showRefreshRinkStatus(); });
    refreshMainButton->setAction([this](Button&) { showRefreshMainStatus(); });
}

void MainWindowController::showRefreshState(Button& button, ErrorCode error) {
    button.setImage(platform::Image::named(error != ErrorCode::noError ? "NSCaution" : "NSRefreshTemplate"));
}

void MainWindowController::showRefreshRinkStatus() {
    if (const auto data = currentRinkData()) showRefreshPopover(data, shared(*refreshRinkButton));
}

void MainWindowController::showRefreshMainStatus() {
    DataModel* model = dataModel();
    if (model) showRefreshPopover(model->shared_from_this(), shared(*refreshMainButton));
}

// The popover holds the window without owning it: the window closes it before it goes. Its close
// is reported at once, so a flip to the other kind finds no popover open.
void MainWindowController::showRefreshPopover(std::shared_ptr<RefreshableProtocol> dataSource,
                                              std::shared_ptr<Button> button) {
    // A click while a popover is open is dropped, not queued, whichever button it comes from.
    if (openPopover || !dataSource || !button) return;
    // The delegate pointer pairs an empty owner with this, so it counts no reference and cannot
    // keep the controller alive.
    openPopover = showRefreshStatusPopover(
        std::shared_ptr<RefreshDelegateProtocol>(std::shared_ptr<void>(), this), std::move(dataSource),
        std::move(button), [this] { openPopover.reset(); }, platform::RectEdge::maxX);
}

void MainWindowController::refreshStatusChanged(const platform::Notification& notification) {
    DataModel* model = dataModel();
    // Objects are compared by address, so news of a rink other than the current one changes
    // neither button.
    if (const auto data = currentRinkData(); data && notification.object == data.get())
        showRefreshState(*refreshRinkButton, data->errorCode());
    else if (model && notification.object == model)
        showRefreshState(*refreshMainButton, model->errorCode());
}
