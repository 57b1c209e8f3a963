#include "shell/AppController.h"

#include "platform/ui/Application.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "shell/KioskMode.h"
#include "shell/LogWindowController.h"
#include "shell/MainMenu.h"
#include "shell/MainWindowProtocol.h"
#include "shell/SharedStyles.h"
#include "shell/TodayWindowProtocol.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"
#include "sync/local/AppSupport.h"
#include "sync/master/DataModel.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <gtest/gtest.h>

using platform::MenuItem;
using platform::WindowController;

namespace {

// Answers the controller's questions from public fields, which a test sets before it sends a
// command.
class MainStandIn final : public WindowController, public MainWindowProtocol {
public:
    // The name has to match the layout registered in SetUpTestSuite, which supplies the window.
    MainStandIn() : WindowController("Plain") {}
    std::string className() const override { return "MainWindowController"; }
    std::shared_ptr<RinkData> currentRinkData() const override { return rink; }
    MainWindowPane currentPaneKind() const override { return pane; }
    ScheduleViewOption scheduleViewOption() const override { return option; }
    const std::vector<std::shared_ptr<Venue>>& venues() const override { return venueList; }
    std::int64_t weeklyChosenVenueID() const override { return weeklyVenue; }
    const std::vector<std::int64_t>& dailyChosenVenueIDs() const override { return dailyVenues; }

    std::shared_ptr<RinkData> rink;
    MainWindowPane pane = MainWindowPane::schedule;
    ScheduleViewOption option = ScheduleViewOption::weekly;
    std::vector<std::shared_ptr<Venue>> venueList;
    std::int64_t weeklyVenue = 0;
    std::vector<std::int64_t> dailyVenues;
};

class TodayStandIn final : public WindowController, public TodayWindowProtocol {
public:
    TodayStandIn() : WindowController("Plain") {}
    std::string className() const override { return "TodayWindowController"; }
    std::shared_ptr<RinkData> chosenRink() const override { return rink; }
    void setChosenRink(const std::shared_ptr<RinkData>& chosen) override { rink = chosen; }
    void rinkSelected() override { ++selections; }
    // The parameter hides the field of the same name, hence this->.
    void selectVenue(const std::shared_ptr<Venue>& venue) override { this->venue = venue; }

    std::shared_ptr<RinkData> rink;
    std::shared_ptr<Venue> venue;
    // Counts on the object itself, so a total of 2 after two commands proves that both reached one
    // window.
    int selections = 0;
};

class AppCommandsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setUpAppearance();
        registerLogWindowLayout();
        // Layouts are registered once for all tests, before any controller asks for its window.
        platform::Layouts::registerLayout(
            "Plain", [](WindowController& owner) { owner.setWindow(std::make_unique<platform::Window>()); });
    }
    void SetUp() override {
        // Has to come before the model is created, so that the model starts from the test's empty
        // folder.
        setAppSupportURL(folder.path());
        model = DataModel::create();
        platform::Application::setMainMenu(makeMainMenu());
        application.setDelegate(&app);
        kioskMode = false;
    }
    void TearDown() override {
        // Goes over a copy, since closing a window can change the controller's own list during the
        // loop.
        for (const auto& open : std::vector(app.windowControllers()))
            open->close();
        // Lets work queued by the closing windows run while the application and its controller
        // still exist.
        support::drainMainThread();
        kioskMode = false;
    }

    // Looks one level deep, through the submenus of the main menu, and returns the first item with
    // the action. A missing item throws, so a misspelt action fails the test instead of passing as
    // disabled.
    MenuItem& item(const std::string& action) {
        for (const auto& top : platform::Application::mainMenu()->items())
            if (top->submenu())
                for (const auto& entry : top->submenu()->items())
                    if (entry->action() == action) return *entry;
        throw std::runtime_error("no item " + action);
    }
    // Validation also updates the item's check mark or title. Some tests call this for that effect
    // and ignore the result.
    bool enabled(const std::string& action) { return app.validateMenuItem(item(action)); }

    std::shared_ptr<MainStandIn> openMain() {
        auto main = std::make_shared<MainStandIn>();
        app.addWindowController(main, std::nullopt, true);
        main->showWindow();
        return main;
    }

    // Members are built in this order and destroyed in reverse: the folder and the application
    // have to be there before app, and lastToday before the service that assigns it.
    support::TemporaryFolder folder;
    platform::Application application;
    std::shared_ptr<TodayStandIn> lastToday;
    // The function is called on the spot to fill in the services. The today factory keeps its
    // latest window in lastToday, which is how a test gets hold of a window the controller made.
    AppController app{folder.path(), [this] {
                          AppServices services;
                          services.makeMainWindowController = [] { return std::make_shared<MainStandIn>(); };
                          services.makeTodayWindowController = [this] {
                              return lastToday = std::make_shared<TodayStandIn>();
                          };
                          return services;
                      }()};
    std::shared_ptr<DataModel> model;
};

} // namespace

TEST_F(AppCommandsTest, TheWindowItemsAreDisabledForTheWindowInFrontAndTodayNeedsRinks) {
    EXPECT_TRUE(enabled("mainWindow"));
    // The rink list is empty.
    EXPECT_FALSE(enabled("todayWindow"));
    openMain();
    EXPECT_FALSE(enabled("mainWindow"));
    EXPECT_FALSE(enabled("visitAppWebsite"));
    EXPECT_TRUE(enabled("masterRefresh"));
    // An item without an action is disabled whatever window is in front.
    EXPECT_FALSE(app.validateMenuItem(*std::make_shared<MenuItem>("No action")));
}

TEST_F(AppCommandsTest, KioskModeFlipsItsCheckMark) {
    app.tryToPerform("toggleKioskMode");
    EXPECT_TRUE(kioskMode);
    // The command changes only the mode. The check mark follows with this validation.
    enabled("toggleKioskMode");
    EXPECT_TRUE(item("toggleKioskMode").state());
    app.tryToPerform("toggleKioskMode");
    enabled("toggleKioskMode");
    EXPECT_FALSE(item("toggleKioskMode").state());
}

TEST_F(AppCommandsTest, TheDebugMenuComesAndGoesAtTheEndOfTheMainMenu) {
    platform::Menu& main = *platform::Application::mainMenu();
    const std::size_t before = main.items().size();
    app.tryToPerform("toggleDebugMenu");
    ASSERT_EQ(main.items().size(), before + 1);
    // Refers to an item inside the menu, so it is not to be used after the second toggle, which
    // removes that item.
    const auto& debug = *main.items().back();
    EXPECT_EQ(debug.title(), "Debug");
    std::vector<std::string> actions;
    for (const auto& entry : debug.submenu()->items())
        actions.push_back(entry->title() + ":" + entry->action());
    EXPECT_EQ(actions,
              (std::vector<std::string>{"Debug Window:debugWindow", "Error Log Window:errorLogWindow",
                                        "Clock:clockWindow", "Free Memory:freeMemory"}));
    enabled("toggleDebugMenu");
    EXPECT_EQ(item("toggleDebugMenu").title(), "Hide Debug Menu");
    app.tryToPerform("toggleDebugMenu");
    EXPECT_EQ(main.items().size(), before);
    enabled("toggleDebugMenu");
    EXPECT_EQ(item("toggleDebugMenu").title(), "Show Debug Menu");
}

TEST_F(AppCommandsTest, ASecondErrorLogCommandBringsTheOpenWindowForward) {
    app.tryToPerform("errorLogWindow");
    const std::size_t open = app.windowControllers().size();
    app.tryToPerform("errorLogWindow");
    // An unchanged number of controllers shows that the second command opened nothing new.
    EXPECT_EQ(app.windowControllers().size(), open);
    EXPECT_EQ(platform::Application::orderedWindows().front()->title(), "Error Log");
}

TEST_F(AppCommandsTest, TheTodayWindowTakesTheMainWindowsRinkAndTheVenueItsSchedulePaneShows) {
    const auto main = openMain();
    main->rink = RinkData::create(12);
    // Sheet 5 is listed before sheet 3, against the order of their numbers, so that the daily case
    // can tell list order from the order of the choices.
    for (std::int64_t id : {5, 3})
        main->venueList.push_back(std::make_shared<Venue>(id, VenueKind::iceSheet,
                                                          "Sheet " + std::to_string(id), "", id, main->rink));
    struct Case {
        ScheduleViewOption option;
        std::int64_t weekly;
        std::vector<std::int64_t> daily;
        std::int64_t expected;
    };
    // The weekly case takes the chosen venue 3 directly. The daily case chooses 3 and 5 and
    // expects 5, which is first in the venue list though last among the choices.
    const Case cases[] = {
        {ScheduleViewOption::weekly, 3, {}, 3},
        {ScheduleViewOption::daily, 0, {3, 5}, 5},
    };
    for (const Case& c : cases) {
        main->option = c.option;
        main->weeklyVenue = c.weekly;
        main->dailyVenues = c.daily;
        // The first round leaves the today window open, so the main window is brought to the front
        // again before the next command.
        main->window()->makeKeyAndOrderFront();
        app.todayWindow();
        ASSERT_TRUE(lastToday);
        EXPECT_EQ(lastToday->rink, main->rink);
        ASSERT_TRUE(lastToday->venue);
        EXPECT_EQ(lastToday->venue->venueID, c.expected);
    }
    // The second command reused the open today window.
    EXPECT_EQ(lastToday->selections, 2);
}
