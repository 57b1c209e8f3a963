/*
 * Runs the Qt event loop for the single Application object and leads quit requests into
 * terminate(), which asks the delegate, tells it the end has come and calls the exit handler. The
 * shortcut filter, the session manager and the signal pipe reach it through objects and
 * connections that live on qtContext; a closing window posts its check to the main thread instead.
 * The flags launched, replyPending and terminated keep the phases in order and stop them from
 * repeating. A QApplication must exist before the constructor runs, because the constructor
 * installs its filter and connections on it.
 */
#include "platform/ui/Application.h"

#include "platform/core/MainThread.h"
#include "platform/ui/NotificationQueue.h"
#include "platform/ui/WindowOrder.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/WindowMenuBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

Application* current = nullptr;

// Windows may be made before the application object and outlive it.
std::shared_ptr<Menu>& theMainMenu() {
    static std::shared_ptr<Menu> menu;
    return menu;
}

// SIGTERM and SIGINT only write a byte here; the event loop reads it and quits.
int signalPipe[2] = {-1, -1};
const int quitSignals[] = {SIGTERM, SIGINT};
struct sigaction previousActions[2];

// Runs in signal context, where only async-signal-safe calls such as write are allowed. The pipe
// does not block: when it is full the byte is dropped, which loses nothing, since the bytes
// already waiting wake the loop.
void onQuitSignal(int) {
    const char byte = 1;
    const ssize_t written = ::write(signalPipe[1], &byte, 1);
    (void)written;
}

// Ctrl+Q, and whatever else the desktop's key bindings call Quit.
bool isQuitShortcut(const QKeyEvent& event) {
    // The keypad flag is masked out so that it cannot spoil the exact comparison with Ctrl.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Q && modifiers == Qt::ControlModifier) ||
           event.matches(QKeySequence::Quit);
}

} // namespace

// Sees every key press first, so that the Quit shortcut works in any window.
class Application::QuitShortcutFilter final : public QObject {
public:
    explicit QuitShortcutFilter(Application& application) : application(application) {}

protected:
    // Returning true consumes the key press, so the focused widget does not see it even when the
    // delegate refuses to quit.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !isQuitShortcut(*static_cast<QKeyEvent*>(event)))
            return false;
        application.terminate();
        return true;
    }

private:
    Application& application;
};

int Application::main(int argc, char** argv, const std::string& name, const std::string& version,
                      const DelegateFactory& makeDelegate) {
    QApplication qtApplication(argc, argv);
    QCoreApplication::setApplicationName(toQt(name));
    QCoreApplication::setApplicationVersion(toQt(version));
    Application application;
    const std::unique_ptr<ApplicationDelegate> delegate = makeDelegate();
    application.setDelegate(delegate.get());
    const int result = application.run();
    // The delegate is declared after the application and so destroyed before it; clearing the
    // pointer keeps it from dangling in between.
    application.setDelegate(nullptr);
    return result;
}

Application::Application()
    : exitHandler([] { QCoreApplication::exit(0); }), qtContext(std::make_unique<QuitShortcutFilter>(*this)) {
    if (current) {
        std::fputs("Only one Application may exist at a time.\n", stderr);
        std::abort();
    }
    current = this;
    // Qt's own quit on the last close would not ask the delegate first; windowDidClose takes its
    // place.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::instance()->installEventFilter(qtContext.get());

    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // terminate() has finished by the time it returns only if the delegate answered `now`. After
    // `cancel` or `later` the application still runs, so the session's end is cancelled where
    // interaction is allowed.
    QObject::connect(gui, &QGuiApplication::commitDataRequest, qtContext.get(),
                     [this](QSessionManager& manager) {
                         terminate();
                         if (!terminated && manager.allowsInteraction()) manager.cancel();
                     });
    // Covers an event loop ended by something other than terminate(), so the delegate still hears
    // of the end. After a normal quit the flag is already set and nothing is repeated.
    QObject::connect(gui, &QCoreApplication::aboutToQuit, qtContext.get(), [this] {
        if (!terminated) finishTermination();
    });
    QObject::connect(gui, &QGuiApplication::applicationStateChanged, qtContext.get(),
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive && launched && appDelegate)
                             appDelegate->applicationDidBecomeActive();
                     });

    // If the pipe cannot be made, no handlers are installed and both signals keep the handling
    // they had.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qtContext.get());
        QObject::connect(notifier, &QSocketNotifier::activated, qtContext.get(), [this] {
            char bytes[16];
            // Empties the pipe so the notifier does not fire again for old bytes. Three signals in
            // quick succession leave three bytes: the first read takes them all, the next fails
            // because the pipe is empty, and terminate() is called once.
            while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            terminate();
        });
        struct sigaction action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        // System calls interrupted by the signal are resumed instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        for (int i = 0; i < 2; ++i)
            sigaction(quitSignals[i], &action, &previousActions[i]);
    }
}

Application::~Application() {
    // The order matters: the old handlers come back first, so no late signal writes to a closed
    // descriptor, and the notifier goes with qtContext before the descriptor it watches is closed.
    if (signalPipe[0] >= 0) {
        for (int i = 0; i < 2; ++i)
            sigaction(quitSignals[i], &previousActions[i], nullptr);
        qtContext.reset();
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
    if (current == this) current = nullptr;
}

Application* Application::shared() {
    return current;
}

std::string Application::name() {
    return fromQt(QCoreApplication::applicationName());
}

std::string Application::version() {
    return fromQt(QCoreApplication::applicationVersion());
}

// A second call does nothing, so run() may follow an explicit call. Activations before `launched`
// is set are not passed on by the state connection, which is why an application that is already
// active is reported at the end.
void Application::finishLaunching() {
    if (launched) return;
    if (appDelegate) appDelegate->applicationWillFinishLaunching();
    launched = true;
    if (appDelegate) appDelegate->applicationDidFinishLaunching();
    if (QGuiApplication::applicationState() == Qt::ApplicationActive && appDelegate)
        appDelegate->applicationDidBecomeActive();
}

int Application::run() {
    finishLaunching();
    NotificationQueue::defaultQueue().setMainLoopLevel(1);
    const int result = QCoreApplication::exec();
    NotificationQueue::defaultQueue().setMainLoopLevel(0);
    return result;
}

void Application::terminate() {
    // While a `later` answer is outstanding, further requests are dropped and the delegate is not
    // asked twice.
    if (terminated || replyPending) return;
    const auto reply =
        appDelegate ? appDelegate->applicationShouldTerminate() : ApplicationDelegate::TerminateReply::now;
    switch (reply) {
    case ApplicationDelegate::TerminateReply::now:
        finishTermination();
        if (exitHandler) exitHandler();
        break;
    case ApplicationDelegate::TerminateReply::cancel:
        break;
    case ApplicationDelegate::TerminateReply::later:
        replyPending = true;
        break;
    }
}

void Application::replyToApplicationShouldTerminate(bool shouldTerminate) {
    // A reply counts only once the delegate has returned `later`; an earlier or a second one is
    // ignored.
    if (!replyPending) return;
    replyPending = false;
    if (!shouldTerminate) return;
    finishTermination();
    if (exitHandler) exitHandler();
}

void Application::finishTermination() {
    // Set before the delegate is called, so a terminate() from inside the callback returns at
    // once.
    terminated = true;
    if (appDelegate) appDelegate->applicationWillTerminate();
}

const std::vector<Window*>& Application::orderedWindows() {
    return WindowOrder::ordered();
}

Window* Application::mainWindow() {
    return WindowOrder::mainWindow();
}

Menu* Application::mainMenu() {
    return theMainMenu().get();
}

void Application::setMainMenu(std::shared_ptr<Menu> menu) {
    theMainMenu() = std::move(menu);
    WindowMenuBar::menusDidChange();
}

void Application::windowDidClose() {
    Application* application = current;
    if (!application || !application->launched || application->terminated) return;
    // Checked once the close has run its course: its delegate may open another window.
    MainThread::post([application] {
        // The application may be gone when this runs, so the pointer is compared with the live one
        // before it is used.
        if (current == application && !application->terminated && WindowOrder::ordered().empty())
            application->terminate();
    });
}

} // namespace platform
