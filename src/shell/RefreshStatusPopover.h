#pragma once

#include "shell/RefreshStatusViewController.h"

#include <functional>
#include <memory>

// Opens the refresh-status popover that fits the source's present state next to the button (below
// it unless another edge is preferred) and answers its controller, which the window keeps while the
// popover is shown. `didClose` runs once the popover has closed, after the controller stopped
// observing.
std::shared_ptr<RefreshStatusViewController>
showRefreshStatusPopover(std::shared_ptr<RefreshDelegateProtocol> delegate,
                         std::shared_ptr<RefreshableProtocol> dataSource,
                         std::shared_ptr<platform::Button> button, std::function<void()> didClose,
                         platform::RectEdge preferredEdge = platform::RectEdge::maxY);
