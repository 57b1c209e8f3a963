/*
 * Picks the popover kind from the source's error state, fills in the controller's fields, then
 * builds its view and shows it. When the popover closes, the controller stops observing before the
 * caller's handler runs.
 */
#include "shell/RefreshStatusPopover.h"

#include "shell/CautionPopoverViewController.h"
#include "shell/RefreshPopoverViewController.h"

std::shared_ptr<RefreshStatusViewController>
showRefreshStatusPopover(std::shared_ptr<RefreshDelegateProtocol> delegate,
                         std::shared_ptr<RefreshableProtocol> dataSource,
                         std::shared_ptr<platform::Button> button, std::function<void()> didClose,
                         platform::RectEdge preferredEdge) {
    std::shared_ptr<RefreshStatusViewController> controller;
    if (dataSource->errorCode() != ErrorCode::noError)
        controller = std::make_shared<CautionPopoverViewController>();
    else
        controller = std::make_shared<RefreshPopoverViewController>();
    controller->dataSource = std::move(dataSource);
    controller->button = button;
    controller->popover = std::make_shared<platform::Popover>();
    controller->delegate = std::move(delegate);
    // Building the view also wakes the controller, which reads the source at once, so the fields
    // are set before this.
    controller->popover->setContentView(controller->view());
    RefreshStatusViewController* shown = controller.get();
    // A raw pointer, because the controller owns the popover and a shared one held by its handler
    // would form a cycle.
    controller->popover->setDidClose([shown, didClose = std::move(didClose)](platform::Popover&) {
        // The window may let go of the controller, and with it of this handler.
        const auto done = didClose;
        shown->close();
        if (done) done();
    });
    controller->popover->showRelativeToRect(button->bounds(), *button, preferredEdge);
    return controller;
}
