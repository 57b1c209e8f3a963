/*
 * Takes the application controller through whole launches and quits within one test process and
 * checks the windows, the state file and what a later launch restores from it. An AppRun joins the
 * application, the controller, real window controllers and a recording data model; the fixture
 * launches it on a temporary support folder, quits it and reads the saved state back. Some state
 * outlives a run, such as the kioskMode global and the files in the folder, so the tests reset it
 * between runs.
 */
#include "shell/AppController.h"

#include "platform/ui/detail/WindowWidget.h"

#include "mainwindow/MainWindowController.h"
#include "platform/core/FileManager.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/ui/Application.h"
#include "schedule/TodayWindowController.h"
#include "shell/ApplicationStateFile.h"
#include "shell/ClockTimer.h"
#include "shell/KioskMode.h"
#include "shell/KioskWindow.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"
#include "sync/local/AppErrorLog.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

using platform::Application;
using platform::FileManager;
using platform::Value;
using Settings = WindowSettingsProtocol::Settings;

namespace {

// Written by the recording model and looked up in the saved state to show that the model took part
// in the save.
constexpr const char* serverKey = "glissaraServerURL";

// Stands in for the data model: keeps one key of its own in the saved state.
class RecordingDataModel final : public DataModelStateProtocol {
public:
    // Keeps the whole dictionary, not just the model's own key, so a test can compare it with the
    // complete file.
    void restoreState(const Value::Dictionary& state) override { restored = state; }
    // Adds to the dictionary it is given and leaves the other entries alone, so its key lands
    // beside the controller's.
    void saveState(Value::Dictionary& state) override {
        state[serverKey] = Value::fromString("http://127.0.0.1:8080/glissara");
    }
    // Empty both when an empty state was handed over and when none was.
    Value::Dictionary restored;
};

// One run of the application, from its launch to its quit.
struct AppRun {
    // The exit handler only counts, so the test process goes on after a quit.
    explicit AppRun(const std::filesystem::path& folder) : controller(folder, services()) {
        application.setDelegate(&controller);
        application.setExitHandler([this] { ++exits; });
    }
    // The controller is destroyed before the application, which must not keep a pointer to it as
    // its delegate.
    ~AppRun() { application.setDelegate(nullptr); }

    AppServices services() {
        AppServices made;
        made.makeMainWindowController = [] { return std::make_shared<MainWindowController>(); };
        made.makeTodayWindowController = [] { return std::make_shared<TodayWindowController>(); };
        // The run keeps a share of the model, so a test can still look at it after the controller
        // has let go. The callback captures the run's address, so the run must not move; launch()
        // keeps it behind a unique_ptr.
        made.makeDataModel = [this] {
            auto model = std::make_shared<RecordingDataModel>();
            dataModel = model;
            return model;
        };
        return made;
    }

    // Finds controllers through the window delegates, in the order of orderedWindows(). Windows
    // with another kind of delegate are left out, and the pointers do not own what they point to.
    template <typename Controller> std::vector<Controller*> windows() const {
        std::vector<Controller*> found;
        for (platform::Window* window : Application::orderedWindows())
            if (auto* controller = dynamic_cast<Controller*>(window->delegate())) found.push_back(controller);
        return found;
    }

    // The order of these members matters: the model pointer and the application exist before the
    // controller is built, and both outlast it.
    std::shared_ptr<RecordingDataModel> dataModel;
    Application application;
    AppController controller;
    int exits = 0;
};

class AppControllerTest : public testing::Test {
protected:
    // The layouts are registered once for the suite, before a test builds its first window.
    static void SetUpTestSuite() {
        registerMainWindowLayout();
        registerTodayWindowLayout();
    }
    // Queued work is finished first; then the global flag is cleared so that the kiosk test cannot
    // change how a later test opens its windows.
    void TearDown() override {
        support::drainMainThread();
        kioskMode = false;
    }

    // The delegate is already set when finishLaunching() runs, because the AppRun constructor does
    // it.
    std::unique_ptr<AppRun> launch() {
        auto run = std::make_unique<AppRun>(supportFolder);
        run->application.finishLaunching();
        return run;
    }
    static void quit(AppRun& run) {
        // A run that has already been ended by other means is left alone.
        if (!run.application.isTerminated()) run.application.terminate();
    }

    std::filesystem::path stateFile() const { return supportFolder / "application-state"; }
    // A line logged while reading fails the test, so a damaged file is not mistaken for an empty
    // state.
    Value::Dictionary savedState() const {
        return readApplicationState(stateFile(), [](const std::string& line) { ADD_FAILURE() << line; });
    }
    // Lists the top level only, as a set, because a directory iterator gives no fixed order.
    std::set<std::string> folderEntries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(supportFolder))
            names.insert(entry.path().filename().string());
        return names;
    }
    static std::vector<std::string> loggedMessages() {
        std::vector<std::string> lines;
        for (const auto& message : appErrorLog()->logMessages())
            lines.push_back(message.msg);
        return lines;
    }

    // Declared before supportFolder, whose path is built from it. The subfolder itself is not
    // created here, so the first launch has to make it.
    support::TemporaryFolder folder;
    const std::filesystem::path supportFolder = folder.path() / "Glissara";
};

} // namespace

TEST_F(AppControllerTest, TheFirstLaunchMakesTheFolderLogsNothingAndShowsTheMainWindow) {
    const auto run = launch();
    EXPECT_TRUE(FileManager::isDirectory(supportFolder));
    // A missing state file is the normal case at a first launch and must not be logged as a
    // failure.
    EXPECT_TRUE(loggedMessages().empty());
    EXPECT_EQ(appController(), &run->controller);
    ASSERT_EQ(Application::orderedWindows().size(), 1u);
    EXPECT_EQ(run->windows<MainWindowController>().size(), 1u);
    EXPECT_TRUE(run->controller.launchCompleted());
    // The launch must also have started the clock's thread.
    EXPECT_NE(clockTimer().clockUpdateThread(), nullptr);
    EXPECT_TRUE(run->dataModel->restored.empty());
    quit(*run);
}

TEST_F(AppControllerTest, AStateFileThatIsNoArchiveOfADictionaryGivesAnEmptyState) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> write;
        std::string logged;
    };
    const Case cases[] = {
        {"garbage", [](const std::filesystem::path& file) { std::ofstream(file) << "not an archive at all"; },
         "Failed to read archive"},
        {"an archive of another type",
         [](const std::filesystem::path& file) {
             // This file is a well-formed archive with an array at its root, so it has to be
             // turned down for its type, not its format.
             FileManager::writeFileAtomically(file, platform::KeyedArchiver::archivedData(Value::fromArray(
                                                        {Value::fromString("MainWindowController")})));
         },
         "Failed to read archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state file must be in place before the launch reads it, so the folder is made by
        // hand.
        FileManager::createDirectory(supportFolder);
        c.write(stateFile());
        const auto run = launch();
        // The whole list is compared: exactly one message, with the path and the reason.
        EXPECT_EQ(loggedMessages(), (std::vector<std::string>{"Can not read file: " + stateFile().string() +
                                                              " -- " + c.logged}));
        EXPECT_TRUE(run->dataModel->restored.empty());
        EXPECT_EQ(run->windows<MainWindowController>().size(), 1u);
        EXPECT_TRUE(run->controller.windowSettings().empty());
        quit(*run);
        // The error log is saved at quit and kept by the pruning.
        EXPECT_TRUE(FileManager::fileExists(supportFolder / "error-log.b1"));
        // Removes the error log saved by this quit, so the next case starts from an empty place.
        std::filesystem::remove_all(supportFolder);
    }
}

// For each trigger the first run sets up two windows and quits that way, the state file is
// checked, and a second run must bring the same windows back.
TEST_F(AppControllerTest, EveryWayOfQuittingSavesTheStateAndTheNextLaunchReopensTheWindows) {
    struct Trigger {
        const char* what;
        std::function<void(AppRun&)> quit;
    };
    const Trigger triggers[] = {
        {"the quit shortcut",
         [](AppRun&) {
             // The key press goes to the front window, as it would from a user.
             QWidget* widget = Application::orderedWindows().front()->widget();
             QTest::keyClick(widget, Qt::Key_Q, Qt::ControlModifier);
         }},
        {"SIGTERM",
         [](AppRun& run) {
             // The quit need not be complete when raise() returns, so the event loop runs until
             // the application reports its end.
             std::raise(SIGTERM);
             support::runLoopUntil([&] { return run.application.isTerminated(); });
         }},
        {"SIGINT",
         [](AppRun& run) {
             std::raise(SIGINT);
             support::runLoopUntil([&] { return run.application.isTerminated(); });
         }},
        // What the session manager's end of the session leads to.
        {"the end of the event loop",
         [](AppRun&) {
             // The signal is invoked by name without ending a real event loop, and the direct
             // connection type makes the call happen before this line returns.
             QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
         }},
    };
    // At the main window's least height and the off-screen display's width.
    const platform::Rect mainFrame{0, 40, 800, 700};
    const platform::Rect todayFrame{300, 100, 380, 450};
    for (const Trigger& trigger : triggers) {
        SCOPED_TRACE(trigger.what);
        // Without this the first run would reopen the windows saved under the previous trigger.
        std::filesystem::remove_all(supportFolder);
        {
            const auto first = launch();
            MainWindowController* main = first->windows<MainWindowController>().front();
            main->window()->setFrame(mainFrame);
            main->switchToPane(MainWindowPane::photos);
            auto today = std::make_shared<TodayWindowController>();
            // The controller has to know the window for it to be saved; its frame and settings
            // below are compared after the second launch.
            first->controller.addWindowController(today, std::nullopt, true);
            today->showWindow();
            today->window()->setFrame(todayFrame);
            today->chimeOption = false;
            today->colorMode = ColorMode::dark;
            // This file and the folder after it are strays that the quit has to prune; the folder
            // listing below expects only the state file.
            FileManager::writeFileAtomically(supportFolder / "rinks2.json", {1, 2, 3});
            FileManager::createDirectory(supportFolder / "tmp");

            trigger.quit(*first);
            ASSERT_TRUE(first->application.isTerminated());
            // The sequence runs once: a second request would save a state without windows.
            first->application.terminate();
            // A signal after the quit must still be caught: the default action of SIGTERM would
            // end the test process.
            std::raise(SIGTERM);
            support::drainMainThread();
            EXPECT_TRUE(Application::orderedWindows().empty());
            EXPECT_TRUE(first->controller.windowControllers().empty());
            EXPECT_EQ(folderEntries(), (std::set<std::string>{"application-state"}));

            // Held in a local because open and classes refer into it.
            const Value::Dictionary state = savedState();
            const Value::Array& open = *state.at("openWindows").asArray();
            ASSERT_EQ(open.size(), 2u);
            // The main window is saved first and the Today window second; after the second launch
            // the Today window is in front, as ordered[0].
            EXPECT_EQ(*open[0].find("className")->asString(), "MainWindowController");
            EXPECT_EQ(*open[1].find("className")->asString(), "TodayWindowController");
            const Value::Dictionary& classes = *state.at("windowSettings").asDictionary();
            EXPECT_TRUE(classes.count("MainWindowController") && classes.count("TodayWindowController"));
            EXPECT_EQ(state.at("kioskMode"), Value::fromBool(false));
            EXPECT_EQ(state.count(serverKey), 1u);
        }
        // The first run is gone at this point. What it left in the queue is worked off before the
        // second run's windows exist.
        support::drainMainThread();

        const auto second = launch();
        // Reading the file again after the launch also shows that launching did not change it.
        EXPECT_EQ(second->dataModel->restored, savedState());
        const auto& ordered = Application::orderedWindows();
        ASSERT_EQ(ordered.size(), 2u);
        auto* today = dynamic_cast<TodayWindowController*>(ordered[0]->delegate());
        auto* main = dynamic_cast<MainWindowController*>(ordered[1]->delegate());
        // Stops here on a wrong window type or order, before the null pointer would be used.
        ASSERT_TRUE(today && main);
        EXPECT_EQ(main->window()->frame(), mainFrame);
        EXPECT_EQ(main->currentPaneKind(), MainWindowPane::photos);
        EXPECT_EQ(today->window()->frame(), todayFrame);
        EXPECT_FALSE(today->chimeOption);
        EXPECT_EQ(today->colorMode, ColorMode::dark);
        EXPECT_EQ(second->controller.windowControllers().size(), 2u);
        quit(*second);
    }
}

// The state file is written by hand with kiosk mode on, so the launch has to take both the mode
// and the window from it.
TEST_F(AppControllerTest, InKioskModeTodayWindowsTakeTheirScreenNotTheSavedFrame) {
    FileManager::createDirectory(supportFolder);
    const Settings today{{"className", Value::fromString("TodayWindowController")},
                         {"frame", Value::fromString("300 100 380 450")},
                         {"chimeOption", Value::fromBool(false)}};
    // No window may come of this entry: the count of one below covers the Today window alone.
    const Settings skipped{{"className", Value::fromString("DebugWindowController")}};
    writeApplicationState(
        stateFile(),
        {{"openWindows", Value::fromArray({Value::fromDictionary(skipped), Value::fromDictionary(today)})},
         {"kioskMode", Value::fromBool(true)}},
        [](const std::string& line) { ADD_FAILURE() << line; });
    const auto run = launch();
    EXPECT_TRUE(kioskMode);
    const auto todays = run->windows<TodayWindowController>();
    ASSERT_EQ(Application::orderedWindows().size(), 1u);
    ASSERT_EQ(todays.size(), 1u);
    const auto* kiosk = dynamic_cast<const KioskWindow*>(todays[0]->window());
    // A plain window gives a null pointer here, and a kiosk window may have no screen; both would
    // break the next check.
    ASSERT_TRUE(kiosk && kiosk->kioskScreen());
    EXPECT_EQ(kiosk->frame(), kiosk->kioskScreen()->frame);
    // Only the frame gives way to the screen; the other saved settings still apply.
    EXPECT_FALSE(todays[0]->chimeOption);
    quit(*run);
}
