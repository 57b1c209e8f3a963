/*
 * Checks the main window's two refresh buttons, one for the current rink and one for the data
 * model, and the popover each opens. The window keeps one open popover at a time, and a second
 * click closes it. A button's image follows the error state of its own source, and a failure while
 * the popover is open replaces it with one of the caution kind. Failures come from server answers
 * scripted by path; the tests then refresh, wait for the outcome and look at the window.
 */
#include "SampleMainWindowFixture.h"

#include "mainwindow/MainWindowController.h"

#include "platform/core/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"
#include "shell/RefreshStatusViewController.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

constexpr std::int64_t harborview = 101;

// A main window on the sample's first rink, shown, with its two refresh buttons.
class MainWindowRefreshTest : public fixture::SampleMainWindowTest {
protected:
    void SetUp() override {
        fixture::DataModelTest::SetUp();
        openMainWindow();
        controller->setCurrentRink(model->rinkInfo(harborview));
        settle();
        controller->window()->makeKeyAndOrderFront();
        // click() sends its events through the native window, so the tests must not go on before
        // that window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()->widget()));
    }
    // Sends the click to the native window, in window coordinates, and not straight to the
    // button's widget. Qt then offers it to an open popup first, as it does with a user's click,
    // and the second-click test depends on that.
    void click(platform::Button& button) {
        QWidget* widget = button.widget();
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(widget->window(), widget->rect().center()));
        support::drainMainThread();
    }
    RinkData& rink() { return *controller->currentRinkData(); }
    static bool shows(const platform::Button& button, const char* image) {
        return button.image() == platform::Image::named(image);
    }
};

} // namespace

TEST_F(MainWindowRefreshTest, ASecondClickOnEitherRefreshButtonClosesItsPopoverAndTheNextOpensOne) {
    struct Case {
        platform::Button* button;
        const RefreshableProtocol* source;
    };
    // Both buttons go through the same steps, each with the source its popover must show. They
    // share openPopover, so a round has to end with it empty before the next can begin.
    for (const Case c :
         {Case{controller->refreshRinkButton, &rink()}, Case{controller->refreshMainButton, model.get()}}) {
        ASSERT_FALSE(c.button->isHidden());
        click(*c.button);
        ASSERT_NE(controller->openPopover, nullptr);
        const auto first = controller->openPopover;
        EXPECT_EQ(first->dataSource.get(), c.source);
        EXPECT_EQ(first->button.get(), c.button);
        EXPECT_EQ(first->popover->positioningView(), c.button);
        // The popup comes up through the run loop, so the test waits for it; otherwise the second
        // click could arrive before there is a popup to close.
        ASSERT_TRUE(support::runLoopUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        // While it is open the window asks for no second one.
        controller->showRefreshPopover(first->dataSource, first->button);
        EXPECT_EQ(controller->openPopover, first);

        // This click lands while the popup is open. It must close the popover without also opening
        // a new one from the button beneath.
        click(*c.button);
        EXPECT_EQ(controller->openPopover, nullptr);
        EXPECT_FALSE(first->popover->isShown());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

        click(*c.button);
        ASSERT_NE(controller->openPopover, nullptr);
        EXPECT_NE(controller->openPopover, first);
        // Closing the popover itself, without the button, has to clear the window's openPopover as
        // well.
        controller->openPopover->popover->close();
        EXPECT_EQ(controller->openPopover, nullptr);
    }
}

TEST_F(MainWindowRefreshTest, AFailedRefreshTurnsTheRinksButtonAndItsOpenPopoverToTheCautionKind) {
    EXPECT_TRUE(shows(*controller->refreshRinkButton, "NSRefreshTemplate"));
    click(*controller->refreshRinkButton);
    ASSERT_NE(controller->openPopover, nullptr);
    EXPECT_FALSE(controller->openPopover->showsErrorState());

    // The rink's master file now answers with status 500, so the refresh ends in an error.
    // Settling after the error code has changed gives the window time to react.
    script("/glissara/rinks/101/master.b1", answer(500, "down"));
    rink().refreshNow();
    ASSERT_TRUE(support::runLoopUntil([&] { return rink().errorCode() != ErrorCode::noError; }));
    settle();
    // The flip found the closed popover gone and opened the caution popover in its place.
    ASSERT_NE(controller->openPopover, nullptr);
    EXPECT_TRUE(controller->openPopover->showsErrorState());
    EXPECT_TRUE(controller->openPopover->popover->isShown());
    EXPECT_EQ(controller->openPopover->button.get(), controller->refreshRinkButton);
    EXPECT_TRUE(shows(*controller->refreshRinkButton, "NSCaution"));
    // The data model has not failed, so the main button keeps its normal image.
    EXPECT_TRUE(shows(*controller->refreshMainButton, "NSRefreshTemplate"));

    // Without the script the path is answered normally again. The next refresh clears the error,
    // and the open popover and the button both return to the normal kind.
    server->unscript("/glissara/rinks/101/master.b1");
    rink().refreshNow();
    ASSERT_TRUE(support::runLoopUntil([&] { return rink().errorCode() == ErrorCode::noError; }));
    settle();
    ASSERT_NE(controller->openPopover, nullptr);
    EXPECT_FALSE(controller->openPopover->showsErrorState());
    EXPECT_TRUE(shows(*controller->refreshRinkButton, "NSRefreshTemplate"));
}

TEST_F(MainWindowRefreshTest, TheMasterButtonFollowsTheDataModelAndAnotherRinkChangesNeither) {
    // Here the model's own root file fails, so the caution belongs on the main button and not on
    // the rink's.
    script("/glissara/root.b1", answer(500, "down"));
    model->performRefresh();
    awaitRefreshEnd();
    EXPECT_NE(model->errorCode(), ErrorCode::noError);
    EXPECT_TRUE(shows(*controller->refreshMainButton, "NSCaution"));
    EXPECT_TRUE(shows(*controller->refreshRinkButton, "NSRefreshTemplate"));

    // Another rink in error leaves the window's rink button as it is; it shows the caution once
    // that rink, refreshed again as it becomes the window's, fails again.
    const auto other = model->rinkData(205);
    script("/glissara/rinks/205/master.b1", answer(500, "down"));
    other->refreshNow();
    ASSERT_TRUE(support::runLoopUntil([&] { return other->errorCode() != ErrorCode::noError; }));
    settle();
    EXPECT_TRUE(shows(*controller->refreshRinkButton, "NSRefreshTemplate"));
    // The failing answer for rink 205 is still scripted, so the refresh that comes with this
    // switch fails too and the caution reaches the rink button.
    controller->setCurrentRink(model->rinkInfo(205));
    settle();
    EXPECT_NE(other->errorCode(), ErrorCode::noError);
    EXPECT_TRUE(shows(*controller->refreshRinkButton, "NSCaution"));
}
