/*
 * Checks the path from a menu item to the code that runs it. The fixture installs one main menu,
 * and each titled window shows it as a Qt menu bar. When a menu opens or a key equivalent is
 * typed, the item's action name is looked up along the responder chain, from the first responder
 * through the window and its controller to the application's delegate. The first responder that
 * has the action both validates the item and runs it. The tests vary the responders in that chain
 * and count the runs.
 */
#include "platform/ui/Menu.h"
#include "platform/ui/ActionTarget.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowController.h"
#include "platform/ui/detail/WindowWidget.h"
#include "support/EventLoop.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The window's controller prints, when it has something to print.
class PrintingController final : public WindowController, public ActionTarget {
public:
    // Names the layout registered in SetUpTestSuite, so a controller can load its window only
    // after that has run.
    PrintingController() : WindowController("MenuTestWindow") {
        // The action keeps this, so the object must stay where it was created.
        addAction("printWindow", [this] { ++printed; });
    }
    // Items with other actions are accepted, so canPrint affects printing alone.
    bool validateMenuItem(MenuItem& item) override { return item.action() != "printWindow" || canPrint; }

    bool canPrint = true;
    int printed = 0;
};

// A view that prints for itself: nearer the first responder than the controller.
class PrintingView final : public View, public ActionTarget {
public:
    explicit PrintingView(const Rect& frame) : View(frame) {
        // Needed for makeFirstResponder to accept the view.
        setAcceptsFirstResponder(true);
        addAction("printWindow", [this] { ++printed; });
    }
    // Refuses even while the controller would accept, so a disabled item shows that the view was
    // the one asked.
    bool validateMenuItem(MenuItem&) override { return false; }
    int printed = 0;
};

// A document in the chain of its windows: saving is its action.
class Document final : public Responder, public ActionTarget {
public:
    Document() {
        addAction("saveDocument", [this] { ++saved; });
    }
    bool validateMenuItem(MenuItem& item) override { return item.action() != "saveDocument" || isEdited; }
    bool isEdited = false;
    int saved = 0;
};

// The application's delegate runs the application-wide commands.
class AppDelegate final : public ApplicationDelegate, public ActionTarget {
public:
    AppDelegate() {
        addAction("toggleKioskMode", [this] { kioskMode = !kioskMode; });
        addAction("toggleDebugMenu", [this] { showingDebugMenu = !showingDebugMenu; });
    }
    // Validation may also change the item: here it sets the check mark or the title just before
    // the menu shows, and the result says whether the item is enabled.
    bool validateMenuItem(MenuItem& item) override {
        if (item.action() == "toggleKioskMode") item.setState(kioskMode);
        if (item.action() == "toggleDebugMenu")
            item.setTitle(showingDebugMenu ? "Hide Debug Menu" : "Show Debug Menu");
        return true;
    }
    bool kioskMode = false;
    bool showingDebugMenu = false;
};

// Wraps a menu in an item, which is how a menu hangs in the main menu or in another menu.
std::shared_ptr<MenuItem> menuItem(const std::string& title, std::shared_ptr<Menu> submenu) {
    auto item = std::make_shared<MenuItem>(title);
    item->setSubmenu(std::move(submenu));
    return item;
}

class MenuTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Once for the whole suite is enough, since registered layouts are not tied to a fixture
        // object.
        Layouts::registerLayout("MenuTestWindow", [](WindowController& owner) {
            owner.setWindow(std::make_unique<Window>(Rect{40, 40, 400, 300}));
        });
    }
    void SetUp() override {
        application.setDelegate(&appDelegate);
        auto file = std::make_shared<Menu>("File");
        // A lower-case key stands for Ctrl with the letter, here Ctrl+S; the upper-case K further
        // down also takes Shift.
        file->addItem(std::make_shared<MenuItem>("Save", "saveDocument", "s"));
        file->addItem(std::make_shared<MenuItem>("Print…", "printWindow", "p"));
        file->addItem(std::make_shared<MenuItem>("Kiosk Mode", "toggleKioskMode", "K"));
        file->addItem(MenuItem::separatorItem());
        file->addItem(std::make_shared<MenuItem>("Show Debug Menu", "toggleDebugMenu"));
        file->addItem(std::make_shared<MenuItem>("About", ""));
        // None of the responders in these tests has this action, so the item has to stay disabled.
        file->addItem(std::make_shared<MenuItem>("Check Spelling", "checkSpelling"));
        mainMenu->addItem(menuItem("File", file));
        Application::setMainMenu(mainMenu);
    }
    void TearDown() override {
        // The main menu is set statically and would otherwise outlast the fixture; after it is
        // removed, work still waiting on the main thread is run before the next test.
        Application::setMainMenu(nullptr);
        support::drainMainThread();
    }

    // Null for a window that has no bar.
    static QMenuBar* barOf(Window& window) { return window.widget()->findChild<QMenuBar*>(); }
    // Reads the titles from the Qt side in the order shown, leaving out separators, so the result
    // is what a user would see.
    static std::vector<std::string> titles(const QWidget& widget) {
        std::vector<std::string> result;
        for (const QAction* action : widget.actions())
            if (!action->isSeparator()) result.push_back(action->text().toStdString());
        return result;
    }
    // Gives the first action with exactly this title, or null. Tests use the null to show that an
    // old title is gone.
    static QAction* action(const QWidget& widget, const std::string& title) {
        for (QAction* action : widget.actions())
            if (action->text().toStdString() == title) return action;
        return nullptr;
    }
    // Clicks the menu's title in the window's bar, as a user opens it.
    static QMenu* open(Window& window, const std::string& title) {
        QMenuBar* bar = barOf(window);
        QAction* menuAction = action(*bar, title);
        if (!menuAction) return nullptr;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menuAction).center());
        // The menu opens through the event loop, so the loop runs until it is visible. Its items
        // have been validated by then.
        support::runLoopUntil([&] { return menuAction->menu()->isVisible(); });
        return menuAction->menu();
    }

    // Declared before the application, which is given a plain pointer to it, so the delegate is
    // destroyed after the application.
    AppDelegate appDelegate;
    Application application;
    std::shared_ptr<Menu> mainMenu = std::make_shared<Menu>();
};

} // namespace

TEST_F(MenuTest, EveryTitledWindowGetsABarOfTheMainMenuAndRunTimeChangesReachThemAll) {
    PrintingController first;
    first.showWindow();
    // A window without a title bar gets no menu bar; its content frame below therefore starts at
    // 0.
    Window borderless({500, 40, 200, 200}, WindowStyle::borderless);
    ASSERT_NE(barOf(*first.window()), nullptr);
    EXPECT_EQ(titles(*barOf(*first.window())), std::vector<std::string>{"File"});
    // The content view starts below the bar.
    const double barHeight = barOf(*first.window())->height();
    EXPECT_GT(barHeight, 0);
    // The bar takes its height from the content view, and the window's 300 in total stay the same.
    EXPECT_EQ(first.window()->contentView()->frame(), (Rect{0, barHeight, 400, 300 - barHeight}));
    EXPECT_EQ(borderless.contentView()->frame(), (Rect{0, 0, 200, 200}));

    auto debug = std::make_shared<Menu>("Debug");
    debug->addItem(std::make_shared<MenuItem>("Debug Window", "debugWindow"));
    // The first window is already open, so its bar has to follow a change to the shared menu.
    mainMenu->addItem(menuItem("Debug", debug));
    EXPECT_EQ(titles(*barOf(*first.window())), (std::vector<std::string>{"File", "Debug"}));
    // Also in a window opened afterwards.
    PrintingController second;
    second.showWindow();
    EXPECT_EQ(titles(*barOf(*second.window())), (std::vector<std::string>{"File", "Debug"}));
    // Looks one level down: the new window's bar has the submenu with its items and not just the
    // title.
    EXPECT_EQ(titles(*action(*barOf(*second.window()), "Debug")->menu()),
              std::vector<std::string>{"Debug Window"});

    // One removal from the shared menu has to reach both windows.
    mainMenu->removeItem(*mainMenu->itemWithTitle("Debug"));
    EXPECT_EQ(titles(*barOf(*first.window())), std::vector<std::string>{"File"});
    EXPECT_EQ(titles(*barOf(*second.window())), std::vector<std::string>{"File"});
}

TEST_F(MenuTest, BeforeAMenuShowsItsItemsAreValidatedByTheResponderThatWouldRunThem) {
    PrintingController controller;
    controller.showWindow();
    // Set before the menu opens, because validation reads these values at that moment.
    controller.canPrint = false;
    appDelegate.kioskMode = true;
    appDelegate.showingDebugMenu = true;

    QMenu* file = open(*controller.window(), "File");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->isVisible());
    // The chain finds printWindow in the controller, which refuses while canPrint is false.
    EXPECT_FALSE(action(*file, "Print…")->isEnabled());
    // The check mark comes from the delegate's setState during validation.
    EXPECT_TRUE(action(*file, "Kiosk Mode")->isChecked());
    // The delegate retitled the item.
    EXPECT_EQ(action(*file, "Show Debug Menu"), nullptr);
    ASSERT_NE(action(*file, "Hide Debug Menu"), nullptr);
    EXPECT_TRUE(action(*file, "Hide Debug Menu")->isEnabled());
    // No action, or an action nobody runs: disabled.
    EXPECT_FALSE(action(*file, "About")->isEnabled());
    EXPECT_FALSE(action(*file, "Check Spelling")->isEnabled());
    // Closed so that the next opening validates the items again.
    file->close();

    // Choosing an item runs its action in the responder that validated it.
    controller.canPrint = true;
    // Opening again picks up the new canPrint; the answer from the first time is not kept.
    file = open(*controller.window(), "File");
    QAction* print = action(*file, "Print…");
    ASSERT_TRUE(print->isEnabled());
    // The item's geometry is in the menu's own coordinates, so the click goes to the menu and not
    // to the window.
    QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, file->actionGeometry(print).center());
    EXPECT_EQ(controller.printed, 1);

    // A first responder that has the action comes first, and decides.
    auto view = std::make_shared<PrintingView>(Rect{10, 10, 50, 50});
    controller.window()->contentView()->addSubview(view);
    // The view now stands ahead of the controller in the chain, and both have printWindow.
    ASSERT_TRUE(controller.window()->makeFirstResponder(view.get()));
    file = open(*controller.window(), "File");
    // The controller would accept, with canPrint still true, but the view is found first and its
    // refusal is final.
    EXPECT_FALSE(action(*file, "Print…")->isEnabled());
    file->close();
}

TEST_F(MenuTest, AKeyEquivalentRunsItsActionInItsWindowWhileTheItemIsEnabled) {
    PrintingController first;
    first.showWindow();
    PrintingController second;
    second.showWindow();
    // Qt runs a window's shortcuts while that window is active, so typing any earlier could miss.
    ASSERT_TRUE(QTest::qWaitForWindowActive(second.window()->widget()));

    QTest::keyClick(second.window()->widget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(second.printed, 1);
    // Both windows have the same key equivalent in their bars, and just the active one may act on
    // it.
    EXPECT_EQ(first.printed, 0);
    // Disabled when typed: nothing runs.
    second.canPrint = false;
    // No menu was opened since canPrint changed, so the item must be validated when the key is
    // typed.
    QTest::keyClick(second.window()->widget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(second.printed, 1);

    // An upper-case key equivalent takes Shift.
    QTest::keyClick(second.window()->widget(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(appDelegate.kioskMode);
    QTest::keyClick(second.window()->widget(), Qt::Key_K, Qt::ControlModifier);
    // The action toggles, so a second run would have set this back to false.
    EXPECT_TRUE(appDelegate.kioskMode);
}

TEST_F(MenuTest, AResponderInsertedIntoTheChainValidatesAndRunsItsOwnActions) {
    PrintingController controller;
    controller.showWindow();
    Window& window = *controller.window();
    Document document;
    // The document takes over the window's old successor before the window is pointed at the
    // document. The other way round it would become its own successor, and a search along the
    // chain would never end.
    document.setNextResponder(window.nextResponder());
    window.setNextResponder(&document);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));

    QTest::keyClick(window.widget(), Qt::Key_S, Qt::ControlModifier);
    // The document has the action but refuses while it is not edited, so nothing is saved.
    EXPECT_EQ(document.saved, 0);
    document.isEdited = true;
    QTest::keyClick(window.widget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(document.saved, 1);
    // The actions the document does not have still reach the controller behind it.
    QTest::keyClick(window.widget(), Qt::Key_P, Qt::ControlModifier);
    // The document has no printWindow, so the search goes on to the responder that used to follow
    // the window.
    EXPECT_EQ(controller.printed, 1);

    QMenu* file = open(window, "File");
    ASSERT_NE(file, nullptr);
    // Opening the menu gives the same answers as typing did: the document decides on Save and the
    // controller on Print.
    EXPECT_TRUE(action(*file, "Save")->isEnabled());
    EXPECT_TRUE(action(*file, "Print…")->isEnabled());
    file->close();
    // Changed while the menu is closed, so the next opening has to ask the document again.
    document.isEdited = false;
    file = open(window, "File");
    EXPECT_FALSE(action(*file, "Save")->isEnabled());
    file->close();
}

TEST_F(MenuTest, AResponderInsertedInTheChainValidatesAndRunsWhatItHas) {
    // Unlike Document it does not override validateMenuItem, so the inherited answer applies, and
    // that leaves the item enabled.
    class InsertedPrinter final : public Responder, public ActionTarget {
    public:
        InsertedPrinter() {
            addAction("printWindow", [this] { ++printed; });
        }
        int printed = 0;
    };
    PrintingController controller;
    controller.showWindow();
    // With the controller refusing, an enabled Print item can only come from the inserted
    // responder.
    controller.canPrint = false;
    auto view = std::make_shared<View>(Rect{10, 10, 50, 50});
    view->setAcceptsFirstResponder(true);
    controller.window()->contentView()->addSubview(view);
    ASSERT_TRUE(controller.window()->makeFirstResponder(view.get()));
    InsertedPrinter inserted;
    // As with the document above, the old successor is taken over before the view is pointed at
    // the new responder. Here the place is right behind the first responder, ahead of the window.
    inserted.setNextResponder(view->nextResponder());
    view->setNextResponder(&inserted);

    QMenu* file = open(*controller.window(), "File");
    QAction* print = action(*file, "Print…");
    ASSERT_TRUE(print->isEnabled());
    QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, file->actionGeometry(print).center());
    // The responder that validated the item also runs it, and the controller further along is not
    // reached.
    EXPECT_EQ(inserted.printed, 1);
    EXPECT_EQ(controller.printed, 0);
}
