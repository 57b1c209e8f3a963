/*
 * Runs the application's life from launch to quit. The constructor publishes the controller and
 * its error log and registers the commands; launching then builds the menu and data model and
 * feeds the saved state to the settings, the kiosk flag, the model and the windows, in that order.
 * Quitting gathers the same state again, partly before and partly after the windows close, and
 * writes it before the model is released.
 */
#include "shell/AppController.h"

#include "platform/core/FileManager.h"
#include "platform/core/Thread.h"
#include "platform/core/Trace.h"
#include "platform/ui/Application.h"
#include "shell/AppSupportPruning.h"
#include "shell/AppVersion.h"
#include "shell/ApplicationStateFile.h"
#include "shell/ApplicationStateKey.h"
#include "shell/ClockTimer.h"
#include "shell/KioskMode.h"
#include "shell/LaunchVersionCheck.h"
#include "shell/MainMenu.h"
#include "shell/OrderedWindowControllers.h"
#include "sync/local/AppErrorLog.h"

#include <cstdlib>

using platform::Application;
using platform::Value;
using platform::WindowController;

namespace {

// Set by the constructor and cleared by the destructor.
AppController* current = nullptr;

constexpr const char* errorLogName = "error-log";
constexpr std::int64_t errorLogCapacity = 500;
constexpr std::int16_t errorLogPermissions = 0700;

// Also given as the error callback to reading and writing the state file. Without an error log the
// message is dropped.
void logError(const std::string& message) {
    if (const auto log = appErrorLog()) log->log(message);
}

} // namespace

AppController* appController() {
    return current;
}

AppController::AppController(std::filesystem::path appSupportFolder, AppServices services)
    : LWAppController(std::move(appSupportFolder)), services(std::move(services)) {
    current = this;
    // Uses appSupportURL(), which the base class constructor has set up by now.
    errorLog =
        std::make_shared<MessageLog>(appSupportURL(), errorLogName, errorLogCapacity, errorLogPermissions);
    setAppErrorLog(errorLog);
    addActions();
}

AppController::~AppController() {
    // Compared first, so that a controller made later keeps its registration; the error log below
    // is treated alike.
    if (current == this) current = nullptr;
    // Its save timers belong to the event loop, which ends after the delegate.
    if (appErrorLog() == errorLog) setAppErrorLog(nullptr);
}

std::filesystem::path AppController::applicationStateFile() const {
    return appSupportURL() / applicationStateFileName;
}

void AppController::applicationWillFinishLaunching() {
    const std::string shortVersion = appVersion();
    platform::trace("----- Launch Glissara " + shortVersion + " -----\n");
    // Checked before the menu, the model or the state file is touched; a failed check traces its
    // lines and aborts.
    const LaunchVersionCheck check = checkVersion(shortVersion);
    if (!check.passed) {
        for (const std::string& line : check.lines)
            platform::trace(line + "\n");
        std::abort();
    }
    platform::Thread::setCurrentThreadName("Main Thread");
    Application::setMainMenu(makeMainMenu());

    if (services.makeDataModel) model = services.makeDataModel();

    std::string error;
    // A failure is logged and the launch goes on.
    if (!platform::FileManager::createDirectory(appSupportURL(), &error))
        logError("Can not create directory: " + appSupportURL().string() + " -- " + error);

    const Value::Dictionary state = readApplicationState(applicationStateFile(), logError);
    setWindowSettings(windowSettingsInState(state));
    // Has to precede restoreWindows, which reads the flag to decide whether a today window gets
    // its saved frame.
    kioskMode = kioskModeInState(state);
    if (model) model->restoreState(state);
    restoreWindows(openWindowsInState(state));
    clockTimer().startClockUpdateThread();
}

void AppController::applicationDidFinishLaunching() {
    LWAppController::applicationDidFinishLaunching();
    // Any open window counts, so a restored today window alone keeps the main window from opening.
    if (Application::orderedWindows().empty()) mainWindowController().showWindow();
}

void AppController::applicationWillTerminate() {
    setTerminating();
    if (clockTimer().clockUpdateThread()) clockTimer().stopClockTimer();

    Value::Dictionary state;
    if (model) model->saveState(state);
    // Taken before closeAllWindows, after which there would be no open windows to list. The window
    // settings are read after it, so changes made to them while closing are saved too.
    state[ApplicationStateKey::openWindows] = Value::fromArray(openWindowsState());
    closeAllWindows();
    state[ApplicationStateKey::windowSettings] = Value::fromDictionary(windowSettings());
    state[ApplicationStateKey::kioskMode] = Value::fromBool(kioskMode);
    writeApplicationState(applicationStateFile(), state, logError);
    model.reset();

    // Saved after the state is written, so that an error from that write is in the log.
    if (const auto log = appErrorLog(); log && log->logChanged()) log->save();
    pruneAppSupportFolder(appSupportURL());
    platform::trace("----- Quit Glissara -----\n");
}

void AppController::showDefaultWindow() {
    mainWindowController().showWindow();
}

WindowController& AppController::mainWindowController() {
    for (WindowController* controller : orderedWindowControllers())
        if (controller->className() == WindowClassName::mainWindow) return *controller;
    std::shared_ptr<WindowController> controller = services.makeMainWindowController();
    addWindowController(controller, std::nullopt, true);
    return *controller;
}

void AppController::restoreWindows(const std::vector<OpenWindow>& windows) {
    for (const OpenWindow& saved : windows) {
        const bool isToday = saved.className == WindowClassName::todayWindow;
        // Any class name other than the today window's makes a main window.
        std::shared_ptr<WindowController> controller =
            isToday ? services.makeTodayWindowController() : services.makeMainWindowController();
        // A today window in kiosk mode ignores its saved frame; the same window outside kiosk
        // mode, and a main window in either mode, gets it back.
        const bool restoreFrame = !(isToday && kioskMode);
        addWindowController(controller, saved.settings, restoreFrame);
        controller->showWindow();
        // Setting the frame again lets a kiosk window place itself.
        if (isToday && kioskMode) controller->window()->setFrame(controller->window()->frame());
    }
}

platform::Value::Array AppController::openWindowsState() const {
    std::vector<OpenWindow> frontToBack;
    // Collected front to back; the free function turns this into the saved array. Its call needs
    // the :: because this method has the same name.
    for (WindowController* controller : orderedWindowControllers())
        frontToBack.push_back({controller->className(), currentWindowSettings(*controller)});
    return ::openWindowsState(frontToBack);
}
