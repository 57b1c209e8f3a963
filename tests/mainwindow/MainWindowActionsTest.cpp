/*
 * Checks how a main window answers menu items and key presses when it is registered with a real
 * application controller. The fixture swaps in two doubles: a today window that merely remembers
 * the rink it is handed, and a sound player that notes names. The tests open their windows through
 * a shared helper, set rink, pane and view options directly, then validate a menu item, perform an
 * action or send a key. Work queued on the main thread is drained after an action or key, before
 * results are read. Kiosk mode and the sound player are global and are put back at teardown.
 */
#include "MainWindowFixture.h"

#include "platform/core/PdfDocument.h"
#include "platform/ui/ActionTarget.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/WindowWidget.h"
#include "shell/AppController.h"
#include "shell/KioskMode.h"
#include "shell/MainMenu.h"
#include "shell/TodayWindowProtocol.h"
#include "support/PdfFixture.h"
#include "sync/rink/RinkData.h"

#include <QTest>

using namespace fixture;

namespace {

// Keeps the names in the order played and makes no sound, so a test can compare the whole list;
// the second argument is dropped.
class RecordingPlayer final : public platform::SoundPlayer {
public:
    void play(const std::string& name, const std::string&) override { played.push_back(name); }
    std::vector<std::string> played;
};

// Has to be a window controller, which can be shown and closed, and also speak the today-window
// protocol, through which the rink is handed over. The layout name it passes up must be registered
// before one is built.
class TodayStandIn final : public platform::WindowController, public TodayWindowProtocol {
public:
    TodayStandIn() : WindowController("Plain") {}
    std::string className() const override { return "TodayWindowController"; }
    std::shared_ptr<RinkData> chosenRink() const override { return rink; }
    void setChosenRink(const std::shared_ptr<RinkData>& chosen) override { rink = chosen; }
    void rinkSelected() override {}
    void selectVenue(const std::shared_ptr<Venue>&) override {}

    std::shared_ptr<RinkData> rink;
};

// Main windows registered with an application delegate whose today windows are stand-ins.
class MainWindowActionsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::Layouts::registerLayout("Plain", [](platform::WindowController& owner) {
            owner.setWindow(std::make_unique<platform::Window>());
        });
        platform::Application::setMainMenu(makeMainMenu());
        application.setDelegate(&app);
        platform::Sound::setPlayer(player);
    }
    void TearDown() override {
        platform::Sound::setPlayer(nullptr);
        // Works on a copy of the list, because closing a window can take its controller out of the
        // original during the loop.
        for (const auto& open : std::vector(app.windowControllers()))
            open->close();
        kioskMode = false;
        MainWindowTest::TearDown();
    }
    // Also held by the test, so that it outlives its window's close.
    std::shared_ptr<MainWindowController> shownMain() {
        auto controller = std::make_shared<MainWindowController>();
        app.addWindowController(controller, std::nullopt, true);
        controller->showWindow();
        support::drainMainThread();
        return controller;
    }
    // Looks one level down, in the submenus of the main menu, and returns the first entry with the
    // action. Throwing when there is none makes a missing item fail the test by name.
    static platform::MenuItem& item(const std::string& action) {
        for (const auto& top : platform::Application::mainMenu()->items())
            if (top->submenu())
                for (const auto& entry : top->submenu()->items())
                    if (entry->action() == action) return *entry;
        throw std::runtime_error("no item " + action);
    }
    static void press(MainWindowController& controller, Qt::Key key) {
        QTest::keyClick(controller.window()->widget(), key, Qt::NoModifier);
        support::drainMainThread();
    }

    // The order of these members matters. The application controller is built from the folder's
    // path and its factory writes to lastToday, so both are declared before it and destroyed after
    // it.
    support::TemporaryFolder folder;
    platform::Application application;
    std::shared_ptr<TodayStandIn> lastToday;
    // The lambda runs on the spot to build the services, setting a single factory; each window it
    // makes is also kept in lastToday, where a test can find it.
    AppController app{folder.path(), [this] {
                          AppServices services;
                          services.makeTodayWindowController = [this] {
                              return lastToday = std::make_shared<TodayStandIn>();
                          };
                          return services;
                      }()};
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
};

} // namespace

TEST_F(MainWindowActionsTest, PrintingIsOnlyForTheSchedulePaneAndAShownDocumentOfARink) {
    // The returned pointer is dropped at once; the reference stays good because the application
    // controller's list still owns the controller.
    MainWindowController& controller = *shownMain();
    const auto document = std::make_shared<platform::PdfDocument>(support::pdfWithPages(2));
    struct Case {
        MainWindowPane pane;
        DocViewOption documents;
        bool rink;
        bool enabled;
    };
    // Rink and pane both count: the schedule pane can be printed with a rink but not without one,
    // and the documents pane needs a single document as well.
    const Case cases[] = {
        {MainWindowPane::schedule, DocViewOption::collection, true, true},
        {MainWindowPane::schedule, DocViewOption::collection, false, false},
        {MainWindowPane::info, DocViewOption::collection, true, false},
        {MainWindowPane::notices, DocViewOption::collection, true, false},
        {MainWindowPane::photos, DocViewOption::collection, true, false},
        {MainWindowPane::documents, DocViewOption::collection, true, false},
        {MainWindowPane::documents, DocViewOption::single, true, true},
        {MainWindowPane::documents, DocViewOption::single, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pane));
        controller.setCurrentRink(c.rink ? model->rinkInfo(12) : nullptr);
        controller.switchToPane(c.pane);
        controller.docViewOption = c.documents;
        controller.currentDocument = c.documents == DocViewOption::single ? document : nullptr;
        // The menu asks the window in front, whose controller handles both of its actions.
        EXPECT_EQ(platform::ActionTarget::targetForAction("printWindow", controller.window()), &controller);
        EXPECT_EQ(controller.validateMenuItem(item("printWindow")), c.enabled);
        EXPECT_TRUE(controller.validateMenuItem(item("todayWindow")));
        EXPECT_TRUE(controller.validateMenuItem(item("performClose")));
    }
    controller.docViewOption = DocViewOption::collection;
    controller.currentDocument = nullptr;
    EXPECT_FALSE(controller.validateMenuItem(*std::make_shared<platform::MenuItem>("No action")));
}

TEST_F(MainWindowActionsTest, TheTodayWindowTakesTheRinkAndInKioskModeTheMainWindowCloses) {
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk);
        kioskMode = kiosk;
        const auto controller = shownMain();
        controller->setCurrentRink(model->rinkInfo(30));
        ASSERT_EQ(platform::ActionTarget::targetForAction("todayWindow", controller->window()),
                  controller.get());
        controller->tryToPerform("todayWindow");
        support::drainMainThread();
        ASSERT_TRUE(lastToday);
        EXPECT_EQ(lastToday->chosenRink(), model->rinkData(30));
        EXPECT_TRUE(lastToday->window()->isVisible());
        // In kiosk mode the action closes this window, so it is neither visible nor registered;
        // the local pointer keeps the controller alive to be asked.
        EXPECT_EQ(controller->window()->isVisible(), !kiosk);
        const auto& registered = app.windowControllers();
        EXPECT_EQ(std::count(registered.begin(), registered.end(), controller), kiosk ? 0 : 1);
        lastToday->close();
        if (!kiosk) controller->close();
        support::drainMainThread();
    }
}

TEST_F(MainWindowActionsTest, KeysClickOnlyTheHeaderButtonsThatArePresentAndElseSoundTink) {
    MainWindowController& controller = *shownMain();
    controller.setCurrentRink(model->rinkInfo(12));
    int prev = 0, next = 0, back = 0;
    struct Case {
        MainWindowPane pane;
        PhotoViewOption photos;
        DocViewOption documents;
        bool buttonsUp; // the three header buttons visible and enabled
        Qt::Key key;
        int prev, next, back, tinks;
    };
    // A key whose button is disabled or not offered by the pane does nothing and stays silent; the
    // A key, which has no button, is the one that sounds Tink. Escape shows the view options at
    // work: it goes back from a single document or an album, but not from the collection or the
    // gallery, even with the back button up.
    const Case cases[] = {
        {MainWindowPane::schedule, PhotoViewOption::gallery, DocViewOption::collection, true, Qt::Key_Left, 1,
         0, 0, 0},
        {MainWindowPane::schedule, PhotoViewOption::gallery, DocViewOption::collection, true, Qt::Key_Right,
         0, 1, 0, 0},
        {MainWindowPane::schedule, PhotoViewOption::gallery, DocViewOption::collection, false, Qt::Key_Left,
         0, 0, 0, 0},
        {MainWindowPane::documents, PhotoViewOption::gallery, DocViewOption::single, true, Qt::Key_Right, 0,
         1, 0, 0},
        {MainWindowPane::documents, PhotoViewOption::gallery, DocViewOption::single, true, Qt::Key_Escape, 0,
         0, 1, 0},
        {MainWindowPane::documents, PhotoViewOption::gallery, DocViewOption::collection, true, Qt::Key_Escape,
         0, 0, 0, 0},
        {MainWindowPane::photos, PhotoViewOption::gallery, DocViewOption::collection, true, Qt::Key_Escape, 0,
         0, 0, 0},
        {MainWindowPane::photos, PhotoViewOption::album, DocViewOption::collection, true, Qt::Key_Escape, 0,
         0, 1, 0},
        {MainWindowPane::photos, PhotoViewOption::single, DocViewOption::collection, false, Qt::Key_Escape, 0,
         0, 0, 0},
        {MainWindowPane::photos, PhotoViewOption::single, DocViewOption::collection, true, Qt::Key_Left, 1, 0,
         0, 0},
        {MainWindowPane::info, PhotoViewOption::gallery, DocViewOption::collection, true, Qt::Key_Left, 0, 0,
         0, 0},
        {MainWindowPane::notices, PhotoViewOption::gallery, DocViewOption::collection, true, Qt::Key_Right, 0,
         0, 0, 0},
        {MainWindowPane::info, PhotoViewOption::gallery, DocViewOption::collection, true, Qt::Key_A, 0, 0, 0,
         1},
        {MainWindowPane::schedule, PhotoViewOption::gallery, DocViewOption::collection, true, Qt::Key_A, 0, 0,
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.pane) << " key " << c.key);
        controller.switchToPane(c.pane);
        controller.photoViewOption = c.photos;
        controller.docViewOption = c.documents;
        // With no view focused, the key reaches the window's own handling instead of being taken
        // by a control.
        controller.window()->makeFirstResponder(nullptr);
        const std::pair<platform::Button*, int*> buttons[] = {{controller.gotoPrevButton, &prev},
                                                              {controller.gotoNextButton, &next},
                                                              {controller.backButton, &back}};
        for (const auto& [button, count] : buttons) {
            *count = 0;
            // A counter takes the place of the button's action. The pointer is captured by value,
            // so the action stays usable once this loop's names are gone.
            button->setAction([count = count](platform::Button&) { ++*count; });
            // Set after the switch of pane, so the case decides the button's state whatever the
            // switch left.
            button->setHidden(false);
            button->setEnabled(c.buttonsUp);
        }
        player->played.clear();
        press(controller, c.key);
        EXPECT_EQ(prev, c.prev);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(player->played, std::vector<std::string>(c.tinks, "Tink"));
    }
    // A hidden button is not clicked by its key either.
    controller.switchToPane(MainWindowPane::schedule);
    // Enabled on purpose, so that being hidden is the sole reason for the missing click.
    controller.gotoPrevButton->setEnabled(true);
    controller.gotoPrevButton->setHidden(true);
    prev = 0;
    press(controller, Qt::Key_Left);
    EXPECT_EQ(prev, 0);
}
