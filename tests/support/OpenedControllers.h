#pragma once

#include "platform/ui/Window.h"
#include "shell/WindowSettingsProtocol.h"
#include "support/EventLoop.h"

#include <memory>
#include <optional>
#include <vector>

namespace support {

// A new controller, kept in `controllers`, whose window is loaded, with the settings applied
// (none: defaults).
template <typename Controller>
Controller& openController(std::vector<std::shared_ptr<Controller>>& controllers,
                           const std::optional<WindowSettingsProtocol::Settings>& settings) {
    auto controller = std::make_shared<Controller>();
    controllers.push_back(controller);
    controller->window();
    if (settings)
        controller->restoreSettings(*settings);
    else
        controller->defaultSettings();
    return *controller;
}

// Closes the shown windows of the controllers, drops them and lets the closing finish.
template <typename Controller> void closeControllers(std::vector<std::shared_ptr<Controller>>& controllers) {
    for (const auto& controller : controllers)
        if (controller->isWindowLoaded() && controller->window()->isVisible()) controller->window()->close();
    controllers.clear();
    drainMainThread();
}

} // namespace support
