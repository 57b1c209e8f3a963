/*
 * Opens the status popover on the master data, clicks its refresh button and follows the texts
 * through a refresh answered by the data server. The base fixture launches the model and waits for
 * its traffic; this class adds the window and the button the popover is anchored to. The close
 * callback empties open.
 */
#include "shell/RefreshStatusPopover.h"

#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "sync/master/DataModelFixture.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// The master data's popover against the data server.
class RefreshStatusPopoverMasterTest : public fixture::DataModelTest {
protected:
    void SetUp() override {
        fixture::DataModelTest::SetUp();
        window.makeKeyAndOrderFront();
        window.contentView()->addSubview(button);
    }
    void TearDown() override {
        // The popover goes before the base fixture takes down the model it shows.
        if (open) open->popover->close();
        fixture::DataModelTest::TearDown();
    }
    std::string lastText() const { return open->lastRefreshTimeField->stringValue(); }
    std::string nextText() const { return open->nextRefreshTimeField->stringValue(); }

    platform::Window window{{40, 40, 400, 300}};
    std::shared_ptr<platform::Button> button =
        std::make_shared<platform::Button>(platform::Rect{20, 200, 80, 28}, "", platform::Button::Type::push);
    std::shared_ptr<RefreshStatusViewController> open;
};

TEST_F(RefreshStatusPopoverMasterTest, RefreshNowRefreshesTheMasterDataAndTheTextsFollowIt) {
    DataModel& data = launch();
    // The launch fetches the missing master files; "Refresh Now" is refused while they arrive.
    settle();
    open = showRefreshStatusPopover(nullptr, model, button, [this] { open.reset(); });
    EXPECT_EQ(open->nameField->stringValue(), data.name());
    EXPECT_EQ(lastText(), "Never");

    // With the clock set before the click, the refresh is stamped and displayed at the same
    // instant, which gives "0 sec ago".
    platform::Clock::setNow(fixture::publicationTime + 3600);
    QWidget* widget = open->refreshNowButton->widget();
    testing::internal::CaptureStdout();
    // The click goes to the native window, so the button's centre is first mapped to window
    // coordinates.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(widget->window(), widget->rect().center()));
    EXPECT_TRUE(testing::internal::GetCapturedStdout().starts_with("Begin refresh (user request)\n"));
    awaitRefreshEnd();
    // Lets changes still queued on the main thread reach the popover before its texts are read.
    support::drainMainThread();
    EXPECT_EQ(lastText(), "0 sec ago");
    EXPECT_EQ(nextText(), "48 hours");
}

} // namespace
