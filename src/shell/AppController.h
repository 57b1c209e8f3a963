#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ActionTarget.h"
#include "shell/DataLayerServices.h"
#include "shell/DataModelStateProtocol.h"
#include "shell/IdleCursorHider.h"
#include "shell/LWAppController.h"
#include "shell/OpenWindow.h"
#include "sync/local/MessageLog.h"

#include <string>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

// What the launch and the quit use of the layers above the shell and of the data model; the
// application's entry sets them. Without a data model maker the state holds no data model keys.
struct AppServices {
    using ControllerMaker = std::function<std::shared_ptr<platform::WindowController>()>;
    ControllerMaker makeMainWindowController;
    ControllerMaker makeTodayWindowController;
    std::function<std::shared_ptr<DataModelStateProtocol>()> makeDataModel;
};

// The application delegate. Its launch checks the version, makes the data model and restores the
// saved state (window settings, kiosk mode, the data model's keys, the open windows) from
// "application-state"; its quit, whatever asks for it, writes that state back atomically, saves
// the error log and prunes the application-support folder. While it lives it shows the data
// layer's alerts and opens its web pages. One lives at a time: appController().
class AppController final : public LWAppController, public platform::ActionTarget {
public:
    AppController(std::filesystem::path appSupportFolder, AppServices services);
    ~AppController() override;

    void applicationWillFinishLaunching() override;
    // Shows the main window when none was restored.
    void applicationDidFinishLaunching() override;
    // No document review: the application always quits at once.
    TerminateReply applicationShouldTerminate() override { return TerminateReply::now; }
    void applicationWillTerminate() override;
    void showDefaultWindow() override;

    // The front-most main window's controller, or a new one (registered, not shown).
    platform::WindowController& mainWindowController();
    // Opens the saved windows, back-most first, and shows each.
    void restoreWindows(const std::vector<OpenWindow>& windows);
    // The open main and today windows with their settings, back-most first.
    platform::Value::Array openWindowsState() const;

    // The window finders: the front-most window of exactly that controller class (for a log
    // window, the one showing that very log), or a new one, registered and not shown.
    platform::WindowController& todayWindowController();
    platform::WindowController& glissaraURLWindowController();
    platform::WindowController& logWindowController(const std::shared_ptr<MessageLog>& log,
                                                    const std::string& title);
    platform::WindowController& findOrCreateWindowController(const std::string& className,
                                                             const AppServices::ControllerMaker& make);

    // The application's menu commands, by action name (see the main menu).
    void todayWindow();
    void toggleDebugMenu();
    bool showingDebugMenu() const { return debugMenuShown; }
    bool validateMenuItem(platform::MenuItem& item) override;

    // Hides the idle pointer while a today window is main in kiosk mode; the today windows switch it.
    IdleCursorHider& cursorHider() { return idleCursorHider; }

    // From the launch to the quit; none otherwise.
    DataModelStateProtocol* dataModel() const { return model.get(); }
    std::filesystem::path applicationStateFile() const;

private:
    void addActions();

    const AppServices services;
    bool debugMenuShown = false;
    DataLayerServices dataLayerServices;
    std::shared_ptr<MessageLog> errorLog;
    std::shared_ptr<DataModelStateProtocol> model;
    IdleCursorHider idleCursorHider;
};

// The application delegate while it lives, else none.
AppController* appController();
