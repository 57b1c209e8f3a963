/*
 * Gives the popover of an error-free source the shared status fields alone.
 */
#include "shell/RefreshPopoverViewController.h"

std::shared_ptr<platform::View> RefreshPopoverViewController::makeView() {
    return makeStatusView(0);
}
