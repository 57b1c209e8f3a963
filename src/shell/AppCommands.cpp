/*
 * Registers the application's menu commands by action name and carries them out. Window commands
 * first look through the open window controllers and make and register a new one just when none
 * matches, so repeating a command brings back the same window. validateMenuItem decides from the
 * front window and the data model whether an item is enabled, and also refreshes the debug item's
 * title and the kiosk item's state. The action strings tie the parts together: a menu item, its
 * handler and its validation must spell them alike.
 */
#include "shell/AppController.h"

#include "platform/core/Trace.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Workspace.h"
#include "shell/ClockWindowController.h"
#include "shell/DebugWindowController.h"
#include "shell/FirstVenue.h"
#include "shell/GlissaraURLWindowController.h"
#include "shell/KioskMode.h"
#include "shell/LogWindowController.h"
#include "shell/MainWindowProtocol.h"
#include "shell/OpenWindow.h"
#include "shell/OrderedWindowControllers.h"
#include "shell/TodayWindowProtocol.h"
#include "sync/local/AppErrorLog.h"
#include "sync/master/DataModel.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <algorithm>

using platform::WindowController;

namespace {

// Also the key by which toggleDebugMenu finds the item again to remove it.
constexpr const char* debugMenuTitle = "Debug";

template <typename Controller> std::shared_ptr<WindowController> make() {
    return std::make_shared<Controller>();
}

// The venue the main window's schedule pane shows, when it shows one of its venues.
std::shared_ptr<Venue> shownVenue(const MainWindowProtocol& main) {
    // The chosen venue IDs matter just while the schedule pane is up; in another pane the answer
    // is null and the caller falls back to the rink's first venue.
    if (main.currentPaneKind() != MainWindowPane::schedule) return nullptr;
    const auto& venues = main.venues();
    const auto chosen = std::find_if(venues.begin(), venues.end(), [&](const auto& venue) {
        if (main.scheduleViewOption() == ScheduleViewOption::weekly)
            return venue->venueID == main.weeklyChosenVenueID();
        const auto& daily = main.dailyChosenVenueIDs();
        // With several daily venues the order of main.venues() decides, not the order of choice:
        // for venues 1, 2, 3 and the choice 3, 2 the answer is venue 2.
        return std::find(daily.begin(), daily.end(), venue->venueID) != daily.end();
    });
    return chosen == venues.end() ? nullptr : *chosen;
}

std::shared_ptr<platform::Menu> makeDebugMenu() {
    auto menu = std::make_shared<platform::Menu>(debugMenuTitle);
    // Each second string has to be a name that addActions registers.
    for (const auto& [title, action] : {std::pair{"Debug Window", "debugWindow"},
                                        {"Error Log Window", "errorLogWindow"},
                                        {"Clock", "clockWindow"},
                                        {"Free Memory", "freeMemory"}})
        menu->addItem(std::make_shared<platform::MenuItem>(title, action));
    return menu;
}

} // namespace

void AppController::addActions() {
    // The finders run when a command is invoked, not here, so a window closed in the meantime is
    // made anew.
    const auto show = [](WindowController& controller) { controller.showWindow(); };
    addAction("mainWindow", [this, show] { show(mainWindowController()); });
    addAction("todayWindow", [this] { todayWindow(); });
    addAction("glissaraURLWindow", [this, show] { show(glissaraURLWindowController()); });
    addAction("clockWindow", [this, show] {
        show(findOrCreateWindowController("ClockWindowController", make<ClockWindowController>));
    });
    addAction("debugWindow", [this, show] {
        show(findOrCreateWindowController("DebugWindowController", make<DebugWindowController>));
    });
    addAction("errorLogWindow", [this, show] { show(logWindowController(appErrorLog(), "Error Log")); });
    addAction("toggleDebugMenu", [this] { toggleDebugMenu(); });
    addAction("toggleKioskMode", [] { kioskMode = !kioskMode; });
    addAction("checkForAppUpdate", [] {
        // The leading :: is needed: inside this class the plain name finds the member dataModel(),
        // which returns the narrower state protocol. The model may be null, and the command then
        // does nothing.
        if (DataModel* model = ::dataModel()) model->checkForAppUpdate();
    });
    addAction("visitAppWebsite", [] {
        const DataModel* model = ::dataModel();
        const std::string url = model ? model->applicationUpdateURL() : std::string();
        if (url.empty()) return;
        platform::trace("visitAppWebsite: " + url + "\n");
        platform::Workspace::openUrl(url);
    });
    addAction("masterRefresh", [] {
        platform::trace("Begin master refresh (user request)\n");
        if (DataModel* model = ::dataModel()) model->performRefresh();
    });
    addAction("freeMemory", [] {
        if (DataModel* model = ::dataModel()) model->freeMemory();
    });
    addAction("closeAllWindows", [this] { closeAllWindows(); });
    addAction("performClose", [] {
        const auto& windows = platform::Application::orderedWindows();
        if (!windows.empty()) windows.front()->performClose();
    });
    addAction("terminate", [] {
        if (platform::Application* application = platform::Application::shared()) application->terminate();
    });
}

WindowController&
AppController::findOrCreateWindowController(const std::string& className,
                                            const AppServices::ControllerMaker& makeController) {
    // The name must equal what the made controller's className() returns; otherwise each call
    // would miss the open window and add another.
    for (WindowController* controller : orderedWindowControllers())
        if (controller->className() == className) return *controller;
    std::shared_ptr<WindowController> controller = makeController();
    addWindowController(controller, std::nullopt, true);
    // The local pointer ends here, so the reference stays valid through the registration made by
    // addWindowController.
    return *controller;
}

WindowController& AppController::todayWindowController() {
    for (WindowController* controller : orderedWindowControllers())
        if (controller->className() == WindowClassName::todayWindow) return *controller;
    std::shared_ptr<WindowController> controller = services.makeTodayWindowController();
    // In kiosk mode the frame is not restored, matching restoreWindows; todayWindow then sets the
    // frame again so that the window places itself.
    addWindowController(controller, std::nullopt, !kioskMode);
    return *controller;
}

WindowController& AppController::glissaraURLWindowController() {
    return findOrCreateWindowController("GlissaraURLWindowController", make<GlissaraURLWindowController>);
}

WindowController& AppController::logWindowController(const std::shared_ptr<MessageLog>& log,
                                                     const std::string& title) {
    // Log windows share one class, so the match also compares the log by identity: two logs with
    // the same title still get separate windows.
    for (WindowController* controller : orderedWindowControllers())
        if (const auto* shows = dynamic_cast<WindowObjectProtocol*>(controller);
            shows && controller->className() == "LogWindowController" && shows->windowObject() == log.get())
            return *controller;
    auto controller = std::make_shared<LogWindowController>();
    // The log is set before registration, so a later search for it finds this window.
    controller->log = log;
    controller->window()->setTitle(title);
    addWindowController(controller, std::nullopt, true);
    return *controller;
}

void AppController::todayWindow() {
    WindowController& today = todayWindowController();
    auto* chosen = dynamic_cast<TodayWindowProtocol*>(&today);
    DataModel* model = ::dataModel();
    const MainWindowProtocol* main = nullptr;
    // Searched here instead of through mainWindowController(), which would create a main window
    // when none is open.
    for (WindowController* controller : orderedWindowControllers())
        if (controller->className() == WindowClassName::mainWindow) {
            main = dynamic_cast<const MainWindowProtocol*>(controller);
            break;
        }
    if (chosen) {
        // The front main window's rink wins, even over one the today window already shows. Failing
        // that, a today window with a rink keeps it, and one without takes the first of the
        // model's rink list. The rink is set before rinkSelected, and the venue is selected after
        // both.
        if (const auto rink = main ? main->currentRinkData() : nullptr) {
            chosen->setChosenRink(rink);
            chosen->rinkSelected();
            const auto venue = shownVenue(*main);
            chosen->selectVenue(venue ? venue : firstVenue(*rink));
        } else if (!chosen->chosenRink() && model) {
            const auto rinks = model->rinkList();
            if (!rinks.empty()) {
                chosen->setChosenRink(model->rinkData(rinks.front()->rinkID));
                chosen->rinkSelected();
            }
        }
    }
    today.showWindow();
    // Setting the frame again lets a kiosk window place itself.
    if (kioskMode) today.window()->setFrame(today.window()->frame());
}

void AppController::toggleDebugMenu() {
    platform::Menu* mainMenu = platform::Application::mainMenu();
    if (mainMenu) {
        if (debugMenuShown) {
            if (platform::MenuItem* item = mainMenu->itemWithTitle(debugMenuTitle))
                mainMenu->removeItem(*item);
        } else {
            auto item = std::make_shared<platform::MenuItem>(debugMenuTitle);
            item->setSubmenu(makeDebugMenu());
            mainMenu->addItem(std::move(item));
        }
    }
    // Flipped even when there is no menu bar, so the flag records what was asked for.
    debugMenuShown = !debugMenuShown;
}

bool AppController::validateMenuItem(platform::MenuItem& item) {
    const std::string& action = item.action();
    // An item without an action is disabled.
    if (action.empty()) return false;
    const auto& windows = platform::Application::orderedWindows();
    // Null when no window is open or the front one's delegate is not a window controller; frontIs
    // then answers false for each class.
    const auto* front =
        windows.empty() ? nullptr : dynamic_cast<WindowController*>(windows.front()->delegate());
    const auto frontIs = [&](const char* className) { return front && front->className() == className; };
    const DataModel* model = ::dataModel();
    if (action == "mainWindow") return !frontIs(WindowClassName::mainWindow);
    // A today window needs a rink to show, so the item is disabled until the model lists one, and
    // while a today window is already in front.
    if (action == "todayWindow")
        return !frontIs(WindowClassName::todayWindow) && model && !model->rinkList().empty();
    if (action == "toggleDebugMenu") {
        item.setTitle(debugMenuShown ? "Hide Debug Menu" : "Show Debug Menu");
        return true;
    }
    // The same condition under which the visitAppWebsite action opens a page.
    if (action == "visitAppWebsite") return model && !model->applicationUpdateURL().empty();
    // Sets the item's state and falls through, so the item stays enabled.
    if (action == "toggleKioskMode") item.setState(kioskMode);
    return true;
}
