#pragma once

#include "platform/ui/Layouts.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowController.h"
#include "shell/AppController.h"

#include <memory>

// The main window that closing the last window brings back, as an empty window.
class MainStandIn final : public platform::WindowController {
public:
    MainStandIn() : WindowController("StandIn") {}
    std::string className() const override { return "MainWindowController"; }
};

// Services whose main window is the stand-in; registers its layout.
inline AppServices standInServices() {
    platform::Layouts::registerLayout("StandIn", [](platform::WindowController& owner) {
        owner.setWindow(std::make_unique<platform::Window>());
    });
    AppServices services;
    services.makeMainWindowController = [] { return std::make_shared<MainStandIn>(); };
    return services;
}
