/*
 * Starts the application by handing the platform its name, its version and a closure that builds
 * the controller. The closure registers the window layouts first, then collects the factories the
 * controller is given, and finally creates it with the application-support folder.
 */
#include "mainwindow/MainWindowController.h"
#include "platform/core/StandardPaths.h"
#include "platform/ui/Application.h"
#include "schedule/TodayWindowController.h"
#include "shell/AppController.h"
#include "shell/AppDataModel.h"
#include "shell/AppVersion.h"
#include "shell/ClockWindowController.h"
#include "shell/DebugWindowController.h"
#include "shell/GlissaraURLWindowController.h"
#include "shell/LogWindowController.h"

int main(int argc, char** argv) {
    return platform::Application::main(argc, argv, "Glissara", appVersion(), [] {
        registerMainWindowLayout();
        registerTodayWindowLayout();
        registerClockLayout();
        registerDebugWindowLayout();
        registerGlissaraURLWindowLayout();
        registerLogWindowLayout();
        // Holds factories, not objects: no window controller or data model is built here, only
        // when its function is called.
        AppServices services;
        services.makeMainWindowController = [] { return std::make_shared<MainWindowController>(); };
        services.makeTodayWindowController = [] { return std::make_shared<TodayWindowController>(); };
        services.makeDataModel = [] { return std::make_shared<AppDataModel>(); };
        return std::make_unique<AppController>(platform::StandardPaths::applicationSupportFolder(),
                                               std::move(services));
    });
}
