/*
 * Takes a rink's popover through a refresh that succeeds and one that the server answers with 500.
 * The test object is itself the refresh delegate: the tests call showRefreshPopover to open the
 * first popover, and a popover whose kind no longer fits the rink's state calls it to open its
 * successor. The tests wait until a text or the error state shows the outcome, then let the rink
 * settle before the final checks.
 */
#include "shell/CautionPopoverViewController.h"
#include "shell/RefreshStatusPopover.h"

#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "sync/rink/RinkDataFixture.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// A rink's popover against the data server: Refresh Now refreshes it, and its failure flips the
// popover to the caution kind with the rink's error log.
class RefreshStatusPopoverRinkTest : public fixture::RinkDataTest,
                                     public RefreshDelegateProtocol,
                                     public std::enable_shared_from_this<RefreshStatusPopoverRinkTest> {
protected:
    void SetUp() override {
        fixture::RinkDataTest::SetUp();
        rink = RinkData::create(fixture::rinkID);
        window.makeKeyAndOrderFront();
        window.contentView()->addSubview(button);
    }
    // Goes in reverse of SetUp: first the popover that shows the rink, then the rink, then the
    // base fixture.
    void TearDown() override {
        if (open) open->popover->close();
        rink.reset();
        fixture::RinkDataTest::TearDown();
    }
    // The delegate pointer is built with an empty owner, so it points to this object but never
    // deletes it. That is why the popover has to be closed before the test object goes away.
    void showRefreshPopover(std::shared_ptr<RefreshableProtocol> dataSource,
                            std::shared_ptr<platform::Button> anchor) override {
        // The test object lives on the stack: the popover holds it without owning it.
        open =
            showRefreshStatusPopover(std::shared_ptr<RefreshDelegateProtocol>(std::shared_ptr<void>(), this),
                                     std::move(dataSource), std::move(anchor), [this] { open.reset(); });
    }
    void clickRefreshNow() {
        QWidget* widget = open->refreshNowButton->widget();
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(widget->window(), widget->rect().center()));
    }
    std::string nextText() const { return open->nextRefreshTimeField->stringValue(); }

    platform::Window window{{40, 40, 400, 300}};
    std::shared_ptr<platform::Button> button =
        std::make_shared<platform::Button>(platform::Rect{20, 200, 80, 28}, "", platform::Button::Type::push);
    std::shared_ptr<RinkData> rink;
    std::shared_ptr<RefreshStatusViewController> open;
};

TEST_F(RefreshStatusPopoverRinkTest, RefreshNowRefreshesTheRinkAndTheTextsFollowIt) {
    showRefreshPopover(rink, button);
    EXPECT_EQ(open->nameField->stringValue(), "Harborview Ice Arena");
    EXPECT_EQ(open->lastRefreshTimeField->stringValue(), "Never");

    testing::internal::CaptureStdout();
    clickRefreshNow();
    EXPECT_TRUE(testing::internal::GetCapturedStdout().starts_with("Begin refresh (user request)\n"));
    // This text appears once the refresh is over, so it serves as the signal to go on.
    ASSERT_TRUE(support::runLoopUntil([&] { return nextText() == "4 hours"; }));
    settle(*rink);
    // One click must lead to one request for this file, not to several.
    EXPECT_EQ(requests("master.b1"), 1);
    EXPECT_FALSE(open->showsErrorState());
    EXPECT_EQ(open->lastRefreshTimeField->stringValue(), "0 sec ago");
    EXPECT_EQ(nextText(), "4 hours");
    EXPECT_TRUE(open->refreshNowButton->isEnabled());
}

TEST_F(RefreshStatusPopoverRinkTest, AFailedRefreshFlipsToTheCautionPopoverWithTheRinksLog) {
    // The failing answer must be in place before the click sends the request.
    server.script(serverPath("master.b1"), answer(500, "down"));
    showRefreshPopover(rink, button);
    clickRefreshNow();
    // open is tested as well because it is null between the closing of the first popover and the
    // opening of the second.
    ASSERT_TRUE(support::runLoopUntil([&] { return open && open->showsErrorState(); }));
    settle(*rink);
    EXPECT_EQ(open->button, button);
    // A cast to a reference throws if the popover is of the other kind, so the test can't go on
    // with the wrong one.
    const auto& caution = dynamic_cast<const CautionPopoverViewController&>(*open);
    EXPECT_EQ(caution.messageView->attributedText().string(), rink->errorLog());
    // Without this, two empty texts would pass as a matching log.
    EXPECT_NE(rink->errorLog(), "");
    // A failed refresh still leaves a time for the next attempt.
    EXPECT_EQ(nextText(), "4 hours");
}

} // namespace
