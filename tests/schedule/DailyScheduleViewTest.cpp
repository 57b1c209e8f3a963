#include "DailyPageFixture.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/TextLayout.h"
#include "schedule/TimeMarkerView.h"
#include "support/PaintRecorder.h"
#include "sync/notifications/NotificationNames.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

const DayCode tuesday = makeDayCode(2024, 3, 5);

double textWidth(const std::string& text, double size) {
    const platform::TextAttributes attributes{platform::Font::systemFont(size), platform::Color::black(),
                                              centeredParagraphStyle()};
    return platform::TextLayout::boundingRectWithSize(text, {500, 0}, attributes,
                                                      platform::usesLineFragmentOrigin)
        .width;
}

} // namespace

TEST_F(DailyPageTest, LoadsTheChosenVenuesSessionsOfTheDayInVenueOrder) {
    showPages();
    ASSERT_EQ(page().chosenVenues().size(), 2u);
    EXPECT_EQ(page().chosenVenues()[0]->venueID, mainRinkID);
    EXPECT_EQ(page().chosenVenues()[1]->venueID, studioRinkID);
    // Two sessions a venue, Main Rink's first; the resurface runs to 22:00.
    ASSERT_EQ(page().scheduleItems().size(), 4u);
    EXPECT_EQ(page().scheduleItems()[0]->time, 540);
    EXPECT_EQ(page().scheduleItems()[2]->time, 600);
    EXPECT_EQ(page().dayRange(), (DayRange{300, 1440}));
    EXPECT_EQ(page().description(), "DailyScheduleView 3/6/24");
    EXPECT_EQ(static_cast<DailyScheduleView*>(pager->prevView())->showingDate(), tuesday);

    // A full layout: the label column of 35 after the margin of 12, two columns to the right margin.
    const DailyLayout& layout = page().layout();
    const double width = page().frame().width;
    ASSERT_GE(width, 549);
    EXPECT_FALSE(layout.reducedSize);
    EXPECT_EQ(layout.columnsStart(), 47);
    EXPECT_DOUBLE_EQ(layout.columnWidth, (width - 59) / 2);
    EXPECT_EQ(page().headerColumns(), (HeaderColumns{47, layout.columnWidth}));
    EXPECT_GT(controller.headerRedraws, 0);
}

TEST_F(DailyPageTest, AHiddenPageLoadsOnlyOnceShown) {
    pager->resetPages();
    EXPECT_TRUE(page().isAwaitingData());
    support::drainMainThread();
    EXPECT_TRUE(page().isAwaitingData());
    pager->setVisible(true);
    // Each week the loads ask for marks its page as awaiting again when it comes.
    EXPECT_TRUE(support::runLoopUntil([&] {
        settle(*rink);
        return !page().isAwaitingData();
    }));
}

TEST_F(DailyPageTest, EachVenuesBoxesStandInItsColumnAndTheMarkerCrossesThemAll) {
    showPages();
    const DailyLayout& layout = page().layout();
    const auto at = [&](int column, int minute) {
        return QPoint(int(layout.columnX(column) + layout.columnWidth / 2),
                      int(layout.axis.yOfMinute(minute)));
    };
    const QImage image = render();
    // Freestyle at 9:05 in Main Rink's column, public skating at 10:10 in Studio Rink's, the gap
    // between Main Rink's sessions in the page's background.
    EXPECT_TRUE(isNear(image.pixelColor(at(0, 545)), kindColor(SessionKind::freestyle)));
    EXPECT_TRUE(isNear(image.pixelColor(at(1, 610)), kindColor(SessionKind::publicSession)));
    EXPECT_TRUE(isNear(image.pixelColor(at(0, 645)), QColor(230, 230, 230)));
    // The separators at both ends of the columns and between them.
    for (int k = 0; k <= 2; ++k)
        EXPECT_LT(std::min(image.pixelColor(int(layout.columnX(k)) - 1, at(0, 645).y()).lightness(),
                           image.pixelColor(int(layout.columnX(k)), at(0, 645).y()).lightness()),
                  120)
            << k;

    // 10:30 today: the marker runs across both columns, its arrowheads outside them.
    ASSERT_NE(page().timeMarkerView(), nullptr);
    EXPECT_FALSE(page().timeMarkerView()->isHidden());
    const int y = int(layout.axis.yOfMinute(630));
    EXPECT_TRUE(isMarkerRed(image.pixelColor(at(0, 630).x(), y)));
    EXPECT_TRUE(isMarkerRed(image.pixelColor(at(1, 630).x(), y)));
    EXPECT_TRUE(isMarkerRed(image.pixelColor(int(layout.columnsStart()) - 4, y)));
    EXPECT_TRUE(isMarkerRed(image.pixelColor(int(layout.columnsEnd()) + 4, y)));
    // Only today's page has one.
    EXPECT_EQ(static_cast<DailyScheduleView*>(pager->prevView())->timeMarkerView(), nullptr);
    EXPECT_EQ(static_cast<DailyScheduleView*>(pager->nextView())->timeMarkerView(), nullptr);
}

TEST_F(DailyPageTest, APastDayIsPaledAndTheMarkerFollowsTheRinksDay) {
    showPages();
    pager->gotoPrevPage();
    ASSERT_EQ(page().showingDate(), tuesday);
    const DailyLayout& layout = page().layout();
    const QPoint gap(int(layout.columnX(0) + layout.columnWidth / 2), int(layout.axis.yOfMinute(645)));
    // The background of white 0.9 under white with alpha 0.35.
    EXPECT_TRUE(isNear(render().pixelColor(gap), QColor(238, 238, 238)));
    EXPECT_TRUE(page().timeMarkerView() == nullptr || page().timeMarkerView()->isHidden());

    // At 0:30, counted as minute 1470 of Tuesday: shown once the day's axis reaches it, and
    // Tuesday is then not past.
    page().setCurrentDate(tuesday, 1470);
    EXPECT_TRUE(page().timeMarkerView() == nullptr || page().timeMarkerView()->isHidden());
    page().setAxisRange({300, 1500});
    page().updateLayout();
    ASSERT_NE(page().timeMarkerView(), nullptr);
    EXPECT_FALSE(page().timeMarkerView()->isHidden());
    const QPoint gapNow(int(layout.columnX(0) + layout.columnWidth / 2), int(layout.axis.yOfMinute(645)));
    EXPECT_TRUE(isNear(render().pixelColor(gapNow), QColor(230, 230, 230)));
    // A minute past the end hides it again.
    page().setCurrentDate(tuesday, 1501);
    EXPECT_TRUE(page().timeMarkerView()->isHidden());
}

TEST_F(DailyPageTest, ItemInfoNamesTheSessionOrTheGapUnderTheMouse) {
    showPages();
    window.setAcceptsMouseMovedEvents(true);
    page().setIsMainWindow(true);
    const DailyLayout& layout = page().layout();
    const auto at = [&](double x, int minute) { return QPointF(x, layout.axis.yOfMinute(minute + 0.5)); };
    const auto column = [&](int c) { return layout.columnX(c) + layout.columnWidth / 2; };
    struct Case {
        QPointF point;
        const char* text;
    };
    const Case cases[] = {
        {at(column(0), 630), "Wednesday\n3/6/24\n10:00 am - 11:00 am\n(1 hr)\n\n-- Gap --"},
        {at(column(0), 555),
         "Wednesday\n3/6/24\n9:00 am - 10:00 am\n(1 hr)\n\nFreestyle\nPatch\n\nBring your own music"},
        {at(column(1), 705), "Wednesday\n3/6/24\n11:30 am - 12:00 pm\n(30 min)\n\n-- Gap --"},
        // Before a venue's first session, after its last, in the label column.
        {at(column(0), 480), ""},
        {at(column(0), 800), ""},
        {at(20, 630), ""},
        // The last point of the last column is still Studio Rink's.
        {at(layout.columnsEnd() - 0.25, 615),
         "Wednesday\n3/6/24\n10:00 am - 11:30 am\n(1 hr 30 min)\n\nPublic Session"},
    };
    for (const Case& c : cases) {
        moveMouse(page().widget(), c.point);
        EXPECT_EQ(controller.itemInfo, c.text) << c.point.x() << " " << c.point.y();
    }

    // After a venue change the columns are not the chosen ones until the load: nothing is named.
    page().setChosenVenues(chosenVenues(rink->venues(), {mainRinkID}));
    ASSERT_TRUE(page().isAwaitingData());
    moveMouse(page().widget(), at(column(1), 615));
    EXPECT_EQ(controller.itemInfo, "");
    support::drainMainThread();
    EXPECT_EQ(page().scheduleItems().size(), 2u);

    // Not the main window: the text stays.
    page().setIsMainWindow(false);
    controller.itemInfo = "kept";
    moveMouse(page().widget(), at(column(0), 555));
    EXPECT_EQ(controller.itemInfo, "kept");
}

TEST_F(DailyPageTest, OnlyChangesOfItsRinksWeekAndVenuesReloadThePage) {
    showPages();
    int loads = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(&loads, NotificationName::loadData, &page(),
                       [&](const platform::Notification&) { ++loads; });
    const auto post = [&](const void* object, std::int64_t venueID, DayCode week) {
        center.post(NotificationName::weeklyScheduleChanged, object,
                    {{"venueID", venueID}, {"weekOf", week}});
        support::drainMainThread();
    };
    struct Case {
        const void* object;
        std::int64_t venueID;
        DayCode week;
        int loads;
    };
    const int other = 0;
    const Case cases[] = {
        {rink.get(), lockerRoomID, publicationWeek, 0},
        {rink.get(), mainRinkID, addDays(publicationWeek, 7), 0},
        {rink.get(), mainRinkID, subtractDays(publicationWeek, 7), 0},
        {&other, mainRinkID, publicationWeek, 0},
        {rink.get(), studioRinkID, publicationWeek, 1},
    };
    for (const Case& c : cases) {
        loads = 0;
        post(c.object, c.venueID, c.week);
        EXPECT_EQ(loads, c.loads) << c.venueID << " " << c.week;
    }
    // A burst gives one load.
    loads = 0;
    for (int i = 0; i < 10; ++i)
        center.post(NotificationName::weeklyScheduleChanged, rink.get(),
                    {{"venueID", mainRinkID}, {"weekOf", publicationWeek}});
    support::drainMainThread();
    EXPECT_EQ(loads, 1);
    center.removeObserver(&loads);
}

TEST_F(DailyPageTest, OneVenuesBoxesMeasureTheirTimeAndLengthColumns) {
    controller.venueIDs = {studioRinkID};
    showPages();
    ASSERT_EQ(page().scheduleItems().size(), 2u);
    const SingleVenueColumns& columns = page().singleVenueColumns();
    // The window's 9 points; the resurface's time counts, its length of ten hours does not.
    EXPECT_DOUBLE_EQ(columns.timeColWidth, std::max({50.0, textWidth("10:00 - 11:30", 9) + 32,
                                                     textWidth("12:00 - 10:00", 9) + 32}));
    EXPECT_DOUBLE_EQ(columns.durationColWidth, std::max(40.0, textWidth("1:30", 9) + 32));
    EXPECT_LT(columns.durationColWidth, textWidth("10:00", 9) + 32);
    EXPECT_DOUBLE_EQ(page().layout().columnWidth, page().frame().width - 59);
}

TEST_F(DailyPageTest, WithoutAVenueThePageShowsTheAxisAndNoColumns) {
    controller.venueIDs = {};
    pager->resetPages();
    pager->setVisible(true);
    support::drainMainThread();
    ASSERT_FALSE(page().isAwaitingData());
    EXPECT_TRUE(page().scheduleItems().empty());
    EXPECT_EQ(page().layout().columnWidth, 0);
    EXPECT_EQ(page().headerColumns().columnWidth, 0);
    // The marker still spans the column area.
    ASSERT_NE(page().timeMarkerView(), nullptr);
    EXPECT_FALSE(page().timeMarkerView()->isHidden());
}

TEST_F(DailyPageTest, AScrollingPageIsAsTallAsItsDayAndScrollsToAMinute) {
    controller.fit = false;
    // The scroll range follows the document once the window is up.
    window.makeKeyAndOrderFront();
    showPages();
    // 19 hours at 1.5 points a minute below the axis top of 15 and above the margin of 12.
    EXPECT_DOUBLE_EQ(page().neededHeight(500), 1140 * 1.5 + 27);
    EXPECT_DOUBLE_EQ(page().layout().axis.pointsPerMinute, 1.5);
    ASSERT_DOUBLE_EQ(page().frame().height, 1140 * 1.5 + 27);
    const platform::ClipView& clip = *scrollView->contentView();
    const double visible = clip.bounds().height;
    page().scrollToTime(600);
    EXPECT_NEAR(clip.bounds().y, 300 * 1.5 + 27 - visible / 4, 1);
    page().scrollToTime(300);
    EXPECT_EQ(clip.bounds().y, 0);
}

TEST_F(DailyPageTest, TheClockRedrawsOnlyAPageItsDayLeavesOrReaches) {
    window.makeKeyAndOrderFront();
    showPages();
    support::drainMainThread();
    support::PaintRecorder recorder(page().widget());
    const auto paintsAfter = [&](DayCode day, int minute) {
        recorder.paints = 0;
        page().setCurrentDate(day, minute);
        support::drainMainThread();
        return recorder.paints;
    };
    const DayCode thursday = makeDayCode(2024, 3, 7);
    EXPECT_EQ(paintsAfter(wednesday, 630), 0);
    EXPECT_GT(paintsAfter(thursday, 630), 0);
    EXPECT_EQ(paintsAfter(makeDayCode(2024, 3, 8), 630), 0);
    EXPECT_EQ(paintsAfter(makeDayCode(2024, 3, 8), 640), 0);
    EXPECT_GT(paintsAfter(wednesday, 640), 0);
}
