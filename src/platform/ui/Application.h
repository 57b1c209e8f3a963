#pragma once

#include "platform/ui/ApplicationDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Menu;
class Window;

// The running application: launches through its delegate, keeps the list of
// windows, and quits through one sequence, whatever asks for it: the Quit
// shortcut (Ctrl+Q), the session manager, SIGTERM or SIGINT, or the last
// window closing (there is no dock to keep a windowless application in).
// One exists at a time (a second one stops the program), on top of the
// process's QApplication.
class Application {
public:
    using DelegateFactory = std::function<std::unique_ptr<ApplicationDelegate>()>;

    // The process entry: makes the Qt application with the given name and
    // version, the application and its delegate, launches and runs until quit.
    static int main(int argc, char** argv, const std::string& name, const std::string& version,
                    const DelegateFactory& makeDelegate);

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or none.
    static Application* shared();
    static std::string name();
    static std::string version();

    ApplicationDelegate* delegate() const { return appDelegate; }
    void setDelegate(ApplicationDelegate* delegate) { appDelegate = delegate; }

    // Tells the delegate that launching will finish and has finished.
    void finishLaunching();
    // finishLaunching, then runs the event loop until the application quits.
    int run();

    // Asks the delegate, then tells it the application will terminate and
    // ends the event loop. The sequence runs once; a cancelled request, or
    // one answered later with false, leaves the application running.
    void terminate();
    void replyToApplicationShouldTerminate(bool shouldTerminate);
    bool isTerminated() const { return terminated; }

    // The windows on screen, front to back.
    static const std::vector<Window*>& orderedWindows();
    // The active window that can be main (never a panel or a popover), or none.
    static Window* mainWindow();

    // The menus of every titled window's menu bar: the submenus of the main
    // menu's items. Changes to it reach the bars of open windows at once.
    static Menu* mainMenu();
    static void setMainMenu(std::shared_ptr<Menu> menu);

    // What ends the event loop after the delegate's applicationWillTerminate
    // (by default QCoreApplication::exit): tests replace it so that the test
    // process goes on.
    void setExitHandler(std::function<void()> handler) { exitHandler = std::move(handler); }

private:
    friend class Window;
    // A window on screen closed: quit when it was the last.
    static void windowDidClose();
    void finishTermination();

    ApplicationDelegate* appDelegate = nullptr;
    bool launched = false;
    bool replyPending = false;
    bool terminated = false;
    std::function<void()> exitHandler;
    // Qt connections, the quit shortcut's filter and the signal notifier live on it.
    class QuitShortcutFilter;
    std::unique_ptr<QuitShortcutFilter> qtContext;
};

} // namespace platform
