/*
 * Publishes made-up notices into a rink's data, opens the main window's notices pane and checks
 * the view's layout, mouse selection, drawing and reloading. publish() writes to the model the
 * fixture shares with the window, so it can run before a window is opened or while one is showing.
 * Helpers that change something drain the main thread before returning, because the view catches
 * up in posted work. Band positions are read from the view's own offsets instead of being written
 * down as numbers.
 */
#include "mainwindow/NoticesView.h"

#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/NoticesLayout.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "shell/SharedStyles.h"
#include "support/Ink.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/records/Notice.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class NoticesViewTest : public fixture::MainWindowTest {
protected:
    void SetUp() override {
        setUpAppearance();
        MainWindowTest::SetUp();
    }

    // Writes the count, then for each notice its ID, a zero word and two strings, in the order
    // parseNotices() has to read them back. A count of 0 encodes just the count. Notice 2 gets an
    // empty second string, so that layouts with two or more notices include a band without detail
    // text.
    void publish(std::int64_t rinkID, int count) {
        DataEncoder encoder = DataEncoder::withCapacity(1024);
        encoder.putInt(count);
        for (int id = 1; id <= count; ++id) {
            encoder.putInt(id);
            encoder.putUInt32(0);
            encoder.putString("Notice " + std::to_string(id));
            encoder.putString(id == 2 ? "" : "Detail of notice " + std::to_string(id));
        }
        DataDecoder decoder(encoder.data());
        ASSERT_TRUE(model->rinkData(rinkID)->parseNotices(decoder));
        support::drainMainThread();
    }

    // The rink is set before the pane is switched, so the notices pane comes up with its rink
    // already chosen. Passing nullopt skips that step and leaves the window as open() made it.
    MainWindowController& openNotices(std::optional<std::int64_t> rinkID) {
        MainWindowController& c = open();
        c.window()->makeKeyAndOrderFront();
        if (rinkID) c.setCurrentRink(model->rinkInfo(*rinkID));
        c.switchToPane(MainWindowPane::notices);
        support::drainMainThread();
        return c;
    }

    // The y coordinate is cut to a whole number, so callers aim a few points inside a band and not
    // exactly at its edge.
    static void click(NoticesView& view, double y) {
        QTest::mouseClick(view.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(100, int(y)));
        support::drainMainThread();
    }

    // Coordinates are cut to whole pixels too: an x of 0.5 reads column 0, the very edge of the
    // view.
    static QColor pixel(const NoticesView& view, double x, double y) {
        return view.widget()->grab().toImage().pixelColor(int(x), int(y));
    }
};

TEST_F(NoticesViewTest, LaysOutTheRinksNoticesToTheSuperviewsWidth) {
    publish(12, 3);
    MainWindowController& c = openNotices(12);
    NoticesView& view = *c.noticesView;
    ASSERT_EQ(view.noticeList().size(), 3u);
    const double width = view.superview()->bounds().width;
    EXPECT_EQ(view.frame().width, width);
    // Text is laid out 40 points narrower than the view. The last offset is the bottom of the last
    // band; the view ends 10 points below it but is never shorter than its superview.
    EXPECT_EQ(view.offsets(), noticeBandOffsets(view.noticeList(), width - 40));
    EXPECT_EQ(view.frame().height, std::max(view.offsets().back() + 10, view.superview()->bounds().height));
}

TEST_F(NoticesViewTest, ClicksSelectTheBandUnderThemAndClearBelowTheLast) {
    publish(12, 3);
    MainWindowController& c = openNotices(12);
    NoticesView& view = *c.noticesView;
    const auto& offsets = view.offsets();
    // Band i runs from offsets[i] to offsets[i + 1], so this midpoint lies in the second band,
    // index 1.
    click(view, (offsets[1] + offsets[2]) / 2);
    EXPECT_EQ(view.selectedNotice(), view.noticeList()[1]);
    click(view, offsets[0] + 2);
    EXPECT_EQ(view.selectedNotice(), view.noticeList()[0]);
    // Still inside the view, which reaches at least 10 points below the last band, but under no
    // notice.
    click(view, offsets.back() + 5);
    EXPECT_EQ(view.selectedNotice(), nullptr);
}

TEST_F(NoticesViewTest, TheSelectionIsFramedAndOtherBandsAreNot) {
    publish(12, 2);
    MainWindowController& c = openNotices(12);
    NoticesView& view = *c.noticesView;
    const auto& offsets = view.offsets();
    click(view, offsets[0] + 5);
    // Sampled in the second, unselected band, where column 5 must show plain background.
    const QColor background = pixel(view, 5, (offsets[1] + offsets[2]) / 2);
    EXPECT_NEAR(background.redF(), contentBackgroundColor().rgba().red, 0.02);
    const QColor frame = pixel(view, 0.5, (offsets[0] + offsets[1]) / 2);
    // Red and blue differences are added up, so a frame colour that differs from the background in
    // either channel is enough.
    EXPECT_GT(std::abs(frame.redF() - background.redF()) + std::abs(frame.blueF() - background.blueF()), 0.1);
}

TEST_F(NoticesViewTest, ASelectionAskedForWhileAwaitingAReloadIsAppliedByIt) {
    publish(12, 2);
    MainWindowController& c = openNotices(12);
    NoticesView& view = *c.noticesView;
    const auto second = view.noticeList()[1];
    // Going 12, 30, 12 without draining, with another pane in front, leaves the view waiting for a
    // reload while the notice objects stay the same. That is why the pointer kept in second can
    // still be selected later.
    c.switchToPane(MainWindowPane::info);
    c.setCurrentRink(model->rinkInfo(30));
    c.setCurrentRink(model->rinkInfo(12));
    ASSERT_TRUE(view.isAwaitingData());
    view.selectNotice(second);
    // The request is remembered but not yet visible as the selection; the reload after the pane
    // returns applies it.
    EXPECT_EQ(view.selectedNotice(), nullptr);
    c.switchToPane(MainWindowPane::notices);
    support::drainMainThread();
    EXPECT_EQ(view.selectedNotice(), second);
    // A re-read brings new notice objects: the old selection does not survive it.
    publish(12, 2);
    EXPECT_EQ(view.selectedNotice(), nullptr);
}

TEST_F(NoticesViewTest, StatusTextsOfAnEmptyPane) {
    MainWindowController& none = openNotices(std::nullopt);
    const QImage withoutRink = none.noticesView->widget()->grab().toImage();
    publish(30, 0);
    MainWindowController& empty = openNotices(30);
    const QImage withoutNotices = empty.noticesView->widget()->grab().toImage();
    // Both draw a message in the middle band, and different ones.
    const int middle = withoutRink.height() / 2;
    // Ink is counted around the middle row of the picture. Different counts show that the two
    // messages differ without comparing any text.
    const auto inked = [middle](const QImage& image) {
        return support::markedPixelsAroundRow(image, middle);
    };
    EXPECT_GT(inked(withoutRink), 0);
    EXPECT_GT(inked(withoutNotices), 0);
    EXPECT_NE(inked(withoutRink), inked(withoutNotices));
    EXPECT_EQ(withoutRink.pixelColor(5, 5), withoutNotices.pixelColor(5, 5));
}

} // namespace
