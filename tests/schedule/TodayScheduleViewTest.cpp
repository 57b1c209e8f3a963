/*
 * Runs the today schedule view in a real scroll view and window on the fixture's rink, and checks
 * its layout, marker, scrolling, text sizes and printing. The set-up picks rink, venue and date
 * and then turns the run loop until the sessions are loaded and laid out, since both happen after
 * the calls return. The tests then change minute, mode or size and read either the getters or the
 * pixels of a grab. The scrolling test also moves the global clock by hand, and the printing test
 * uses a second view without a window of its own.
 */
#include "schedule/TodayScheduleView.h"

#include "ScheduleInk.h"
#include "ScheduleRinkTest.h"

#include "platform/ui/ClipView.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/TimeMarkerView.h"
#include "support/TemporaryFolder.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/records/Venue.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

using platform::Rect;

using namespace fixture;

namespace {

// Wednesday 6 March 2024, in the publication's week; its sessions on the main rink run 9:00 to
// 10:00 and 11:30 to 13:00.
const DayCode wednesday = makeDayCode(2024, 3, 6);
constexpr std::int64_t mainRinkID = 7;

// Lightness goes up to 255, so this accepts the black frame of the row under way but not the
// lighter lines and bands of other rows.
bool isBlack(const QColor& c) {
    return c.lightness() < 40;
}

// The day fitted into a scroll view 500 x 747: one point per minute from 8:00, minute m at
// y 15 + (m - 480).
class TodayScheduleViewTest : public ScheduleRinkTest {
protected:
    void SetUp() override {
        ScheduleRinkTest::SetUp();
        for (const auto& candidate : rink->venues())
            if (candidate->venueID == mainRinkID) venue = candidate;
        // The loop above leaves the pointer null if no venue has the ID; a fatal failure here also
        // keeps the test body from running.
        ASSERT_TRUE(venue);
        window.setContentView(scrollView);
        scrollView->setDocumentView(view);
        window.makeKeyAndOrderFront();
        // Called by hand because the view is made in code. It comes after the view has its place
        // in the scroll view and before it gets any data.
        view->awakeFromNib();
        view->setChosen(rink, venue);
        view->setCurrentDate(wednesday, 720);
        // Waits for three things: no load pending, sessions present and a scale above zero.
        // Without the last, a test could read the layout before the day has been fitted.
        ASSERT_TRUE(support::runLoopUntil([&] {
            settle(*rink);
            return !view->isAwaitingData() && !view->scheduleItems().empty() &&
                   view->layout().axis.pointsPerMinute > 0;
        }));
    }
    void TearDown() override {
        // The view is closed while the rink and the venue still exist; the venue is let go before
        // the base class tears its fixture down.
        view->close();
        window.setContentView(nullptr);
        venue.reset();
        ScheduleRinkTest::TearDown();
    }
    // Grabs the view and not the scroll view around it, so pixel positions are the view's own
    // coordinates.
    QImage render() const { return view->widget()->grab().toImage(); }
    static int y(int minute) { return 15 + (minute - 480); }

    std::shared_ptr<Venue> venue;
    platform::Window window{{40, 40, 500, 747}};
    // As large as the window's content: 747 less the 27 points around the axis leaves 720 for the
    // 720 minutes, hence the scale of 1.
    std::shared_ptr<platform::ScrollView> scrollView =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 0, 500, 747});
    std::shared_ptr<TodayScheduleView> view = std::make_shared<TodayScheduleView>(Rect{0, 0, 500, 747});
};

} // namespace

TEST_F(TodayScheduleViewTest, TheDayWithItsRowUnderWayAndTheMarker) {
    EXPECT_EQ(view->scheduleItems().size(), 2u);
    // Both sessions lie between 8:00 and 20:00, so the range is not widened.
    EXPECT_EQ(view->layout().axis.range, (DayRange{480, 1200}));
    EXPECT_DOUBLE_EQ(view->layout().axis.pointsPerMinute, 1);
    ASSERT_NE(view->currentSession(), nullptr);
    // 690 is 11:30, the start of the session that runs until 780 and so contains 12:00.
    EXPECT_EQ(view->currentSession()->time, 690);

    ASSERT_NE(view->timeMarkerView(), nullptr);
    EXPECT_FALSE(view->timeMarkerView()->isHidden());
    const double w = view->layout().columnsWidth();
    // The marker is centred on the minute, 15 points up and down, and sticks out 20 points on each
    // side of the columns. For 12:00 it covers y 240 to 270.
    EXPECT_EQ(view->timeMarkerView()->frame(), (Rect{45 - 20, y(720) - 15.0, w + 40, 30}));

    const QImage image = render();
    EXPECT_TRUE(isMarkerRed(image.pixelColor(250, y(720))))
        << image.pixelColor(250, y(720)).name().toStdString();
    // 12:30 is at y 285 and 11:30 at y 225, both outside the marker's 240 to 270, so the black
    // read here belongs to the session's frame.
    EXPECT_TRUE(isBlack(image.pixelColor(45, y(750))));
    EXPECT_TRUE(isBlack(image.pixelColor(250, y(690))));
    EXPECT_FALSE(isBlack(image.pixelColor(250, y(540))));
}

TEST_F(TodayScheduleViewTest, AMinuteAfterTheSessionTheFrameGoesButTheSessionStays) {
    // One minute past the end at 780. The view goes on reporting the session, while the frame
    // needs the time to be within it.
    view->setCurrentDate(wednesday, 781);
    EXPECT_EQ(view->currentSession()->time, 690);
    const QImage image = render();
    EXPECT_FALSE(isBlack(image.pixelColor(250, y(690))));
    EXPECT_FALSE(isBlack(image.pixelColor(45, y(750))));
    EXPECT_TRUE(isMarkerRed(image.pixelColor(250, y(781))));

    // Before the range and after it, no marker.
    for (const int minute : {400, 1300}) {
        view->setCurrentDate(wednesday, minute);
        EXPECT_TRUE(view->timeMarkerView()->isHidden()) << minute;
    }
}

TEST_F(TodayScheduleViewTest, ScrollModeFollowsTheTimeUnlessTheUserScrolledLately) {
    platform::ClipView* clip = scrollView->contentView();
    // A plain field, so assigning it lays nothing out; the switch to scroll mode on the next line
    // puts it to use.
    view->heightScaleFactor = 2;
    view->setFitHeight(false);
    // Two points for each of the 720 minutes and the fixed 27 around them make 1467, about twice
    // the visible height.
    EXPECT_DOUBLE_EQ(view->frame().height, 2 * 720 + 27);
    // A fifth of the visible height above 12:00.
    EXPECT_NEAR(clip->bounds().y, 15 + 2 * 240 - 0.2 * 747, 0.5);
    // The scroll made by the view itself is not recorded as one by the user.
    EXPECT_EQ(view->lastScrolled(), 0);

    const double now = 731419200;
    ::currentDate().store(now);
    // Moving the clip view from outside counts as the user's scroll, and the view stamps it with
    // the global clock's time.
    clip->setBoundsOrigin({0, 0});
    EXPECT_EQ(view->lastScrolled(), now);
    // 20 seconds later the tick leaves the user's scroll.
    ::currentDate().store(now + 20);
    view->setCurrentDate(wednesday, 721);
    // Ends a running scroll at once, so that its final position is read and not one on the way.
    clip->finishAnimations();
    EXPECT_EQ(clip->bounds().y, 0);
    // 40 seconds later it scrolls back.
    ::currentDate().store(now + 40);
    // The scroll is now 40 seconds old and no longer holds the view back. Together with the step
    // at 20 seconds this places the limit between the two.
    view->setCurrentDate(wednesday, 722);
    clip->finishAnimations();
    EXPECT_NEAR(clip->bounds().y, 15 + 2 * 242 - 0.2 * 747, 0.5);
}

TEST_F(TodayScheduleViewTest, TextSizesStopAt36And9AndOnlyTheActiveModeShows) {
    EXPECT_EQ(view->fontSizeFit(), 12);
    EXPECT_EQ(view->fontSizeScroll(), 14);
    // Far more steps than the range has room for, so the size has to stop at its limit. In fit
    // mode they change the fit size.
    for (int i = 0; i < 100; ++i)
        view->increaseTextSize();
    EXPECT_EQ(view->fontSizeFit(), 36);
    EXPECT_EQ(view->textAttributes().name.font.pointSize(), 36);
    for (int i = 0; i < 100; ++i)
        view->decreaseTextSize();
    EXPECT_EQ(view->fontSizeFit(), 9);
    view->setFontSizeScroll(20);
    // The view still fits its height, so the new scroll size is stored without touching the
    // attributes.
    EXPECT_EQ(view->textAttributes().name.font.pointSize(), 9);
    view->setFitHeight(false);
    EXPECT_EQ(view->textAttributes().name.font.pointSize(), 20);
    // The other fonts are derived from the active size as well: with names at 20, resurface text
    // gets 12.
    EXPECT_DOUBLE_EQ(view->textAttributes().resurface.font.pointSize(), 12);
}

TEST_F(TodayScheduleViewTest, TheDayPrintsOnOnePageUnderItsRinkAndDateWithoutAMarker) {
    const platform::Size paper{612, 792};
    platform::PrintInfo info;
    info.setPaperSize(paper);
    info.setLeftMargin(20);
    info.setRightMargin(30);
    info.setTopMargin(70);
    info.setBottomMargin(35);
    // The frame is the paper less its margins, 562 by 687, so that the day fills one page.
    const auto printed = std::make_shared<TodayScheduleView>(Rect{0, 0, 612 - 50, 792 - 105});
    printed->setChosen(rink, venue);
    printed->setCurrentDate(wednesday, 720);
    // Printing mode is set before the data and the column widths. There is no wait in between,
    // since the set-up has already loaded this rink's week.
    printed->prepareForPrinting();
    printed->loadData();
    printed->computeColumnWidths();
    EXPECT_EQ(printed->timeMarkerView(), nullptr);

    support::TemporaryFolder folder;
    const std::filesystem::path pdf = folder.path() / "day.pdf";
    // Answers in place of the print dialog with the path to write to. The responder is shared by
    // all print operations and refers to a local path, so it is cleared again after the run.
    platform::PrintOperation::setDialogResponder([&](const platform::PrintOperation&) { return pdf; });
    // Empty until the callback comes, which keeps a job that has not finished apart from one that
    // failed.
    std::optional<bool> done;
    platform::PrintOperation::printOperationWithView(printed, info)
        ->runOperationModalForWindow(window, [&](bool result) { done = result; });
    ASSERT_TRUE(support::runLoopUntil([&] { return done.has_value(); }));
    platform::PrintOperation::setDialogResponder(nullptr);
    ASSERT_TRUE(*done);

    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 1);
    const QString text = document.getAllText(0).text();
    // Times are printed on a twelve-hour clock without am or pm: minutes 690 to 780 read 11:30 -
    // 1:00.
    for (const char* expected : {"Harborview Ice Arena", "Wednesday, March 6, 2024", "Printed ",
                                 "9:00 - 10:00", "11:30 - 1:00", "1:30"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}
