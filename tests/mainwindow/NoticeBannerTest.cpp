/*
 * Tests the banner that shows a rink's notices one at a time above the window's content. Notices
 * are encoded, parsed into the rink's data and reach the window once the main thread drains, after
 * which the tests press the banner's buttons or click on it. A notice counts as dismissed when the
 * user steps past it or hides the banner, and the rink's data keeps the dismissed ids, which
 * decide what later publications show.
 */
#include "mainwindow/NoticeBannerView.h"

#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/NoticesView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "shell/SharedStyles.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/records/Notice.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using IDs = std::vector<std::int64_t>;

// Builds on the main window fixture with helpers to publish notices and to open a window on a
// given rink.
class NoticeBannerTest : public fixture::MainWindowTest {
protected:
    // The rink's notices as a notices file would bring them.
    void publish(std::int64_t rinkID, const IDs& ids) {
        // The fields go in the order the parser reads them: the count, then id, date, summary and
        // detail for each notice.
        DataEncoder encoder = DataEncoder::withCapacity(1024);
        encoder.putInt(std::int64_t(ids.size()));
        for (const std::int64_t id : ids) {
            encoder.putInt(id);
            encoder.putUInt32(makeDayCode(2024, 3, 7));
            encoder.putString("Notice " + std::to_string(id));
            encoder.putString("Detail of notice " + std::to_string(id));
        }
        DataDecoder decoder(encoder.data());
        ASSERT_TRUE(model->rinkData(rinkID)->parseNotices(decoder));
        // The window learns of new notices through the main thread, so the tests can check it as
        // soon as this returns.
        support::drainMainThread();
    }

    // Brings the window to the front before setting the rink, then drains so that the banner is
    // settled for the caller.
    MainWindowController& openOn(std::int64_t rinkID) {
        MainWindowController& c = open();
        c.window()->makeKeyAndOrderFront();
        c.setCurrentRink(model->rinkInfo(rinkID));
        support::drainMainThread();
        return c;
    }

    static IDs dismissed(const std::shared_ptr<RinkData>& rink) { return rink->dismissedNotices(); }
    static std::string count(MainWindowController& c) {
        return c.noticeBannerView->countField->stringValue();
    }
};

TEST_F(NoticeBannerTest, StepsThroughNoticesDismissingEachLeftAndTheLastOnHiding) {
    publish(12, {1, 2, 3});
    MainWindowController& c = openOn(12);
    const auto rink = model->rinkData(12);
    NoticeBannerView& banner = *c.noticeBannerView;
    ASSERT_TRUE(c.bannerVisible);
    EXPECT_FALSE(banner.isHidden());
    // A visible banner pushes the content down by its height; once hidden, the content starts
    // where the banner did.
    EXPECT_EQ(c.containerView->frame().y, banner.frame().y + noticeBannerHeight);
    EXPECT_EQ(count(c), "1 of 3");
    EXPECT_FALSE(c.prevNoticeButton->isEnabled());
    EXPECT_TRUE(c.nextNoticeButton->isEnabled());

    // Stepping off notice 1 dismisses it. The one now shown is not dismissed yet, so on the third
    // only 1 and 2 are recorded.
    c.nextNoticeButton->performClick();
    EXPECT_EQ(count(c), "2 of 3");
    EXPECT_EQ(dismissed(rink), (IDs{1}));
    c.nextNoticeButton->performClick();
    EXPECT_EQ(count(c), "3 of 3");
    EXPECT_FALSE(c.nextNoticeButton->isEnabled());
    EXPECT_TRUE(c.prevNoticeButton->isEnabled());
    EXPECT_EQ(dismissed(rink), (IDs{1, 2}));

    // Hiding the banner is what dismisses notice 3, as there is no further notice to step to.
    c.dismissBannerButton->performClick();
    EXPECT_FALSE(c.bannerVisible);
    EXPECT_TRUE(banner.isHidden());
    EXPECT_EQ(c.containerView->frame().y, banner.frame().y);
    EXPECT_EQ(dismissed(rink), (IDs{1, 2, 3}));

    // The same three ids are all dismissed, so they do not bring the banner back. Adding 4 does,
    // and it is shown alone, without the count and the stepping buttons.
    publish(12, {1, 2, 3});
    EXPECT_FALSE(c.bannerVisible);
    publish(12, {1, 2, 3, 4});
    EXPECT_TRUE(c.bannerVisible);
    EXPECT_EQ(banner.noticeList().size(), 1u);
    EXPECT_EQ(banner.noticeList()[0]->noticeID, 4);
    EXPECT_TRUE(banner.countField->isHidden());
    EXPECT_TRUE(banner.prevButton->isHidden());
    EXPECT_TRUE(banner.nextButton->isHidden());
}

TEST_F(NoticeBannerTest, AnotherRinksNoticesLeaveTheBannerAndItsNotice) {
    publish(12, {1, 2});
    MainWindowController& c = openOn(12);
    publish(30, {7});
    EXPECT_TRUE(c.bannerVisible);
    EXPECT_EQ(count(c), "1 of 2");
    // Being shown is not enough to dismiss a notice: 1 is on display, yet the list is empty.
    EXPECT_TRUE(dismissed(model->rinkData(12)).empty());
}

TEST_F(NoticeBannerTest, AReloadWithFewerNoticesShowsTheLast) {
    publish(12, {1, 2, 3});
    publish(30, {7, 8});
    MainWindowController& c = openOn(12);
    NoticeBannerView& banner = *c.noticeBannerView;
    // Two steps lead to index 2, which a list of two notices does not have. The position is
    // therefore held to 1, the last one.
    banner.nextNotice();
    banner.nextNotice();
    // A new rink keeps the position, held to the new list.
    banner.setRinkData(model->rinkData(30));
    support::drainMainThread();
    EXPECT_EQ(banner.currentIndex(), 1u);
    EXPECT_EQ(count(c), "2 of 2");
    EXPECT_EQ(banner.noticeList()[1]->noticeID, 8);
}

TEST_F(NoticeBannerTest, AClickOnTheBannerOpensItsNoticeInTheNoticesPane) {
    publish(12, {1, 2, 3});
    MainWindowController& c = openOn(12);
    c.nextNoticeButton->performClick();
    const auto shown = c.noticeBannerView->noticeList()[1];
    // The rightmost 80 points hold the controls: nothing opens there.
    const double width = c.noticeBannerView->bounds().width;
    // 40 points from the right edge is inside the strip of 80, so the pane must stay as it was.
    QTest::mouseClick(c.noticeBannerView->widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(width) - 40, 110));
    support::drainMainThread();
    EXPECT_EQ(c.currentPaneKind(), MainWindowPane::info);
    QTest::mouseClick(c.noticeBannerView->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
    support::drainMainThread();
    EXPECT_EQ(c.currentPaneKind(), MainWindowPane::notices);
    EXPECT_EQ(c.noticesView->selectedNotice(), shown);
    // The notices view also takes the keyboard focus, not just the selection.
    EXPECT_EQ(c.window()->firstResponder(), c.noticesView);
}

TEST_F(NoticeBannerTest, TheBannerPaintsItsBackground) {
    publish(12, {1});
    MainWindowController& c = openOn(12);
    const QImage picture = c.noticeBannerView->widget()->grab().toImage();
    // The color is read from one pixel near the lower right. Channels have 8 bits, so 0.1 comes
    // back as about 25 / 255 = 0.098, well within the tolerance of 0.02.
    const QColor pixel = picture.pixelColor(picture.width() - 100, picture.height() - 4);
    EXPECT_NEAR(pixel.redF(), 0.1, 0.02);
    EXPECT_NEAR(pixel.blueF(), 0.7, 0.02);
}

} // namespace
