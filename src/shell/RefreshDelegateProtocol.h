#pragma once

#include <memory>

namespace platform {
class Button;
}
class RefreshableProtocol;

// A window that opens the refresh-status popovers next to its refresh buttons.
class RefreshDelegateProtocol {
public:
    virtual ~RefreshDelegateProtocol() = default;
    // Opens the popover that fits the source's present state next to the button: the caution
    // popover while the source is in error, else the refresh popover.
    virtual void showRefreshPopover(std::shared_ptr<RefreshableProtocol> dataSource,
                                    std::shared_ptr<platform::Button> button) = 0;
};
