/*
 * Paints a weekly page off screen and checks single pixels of the image against the colours the
 * painter should have left there. Each test builds a Page with a function that changes the
 * painter's default fields, may give it sessions, and calls render, which leads into
 * Page::drawRect and from there into the painter. The tests find their pixels through a second
 * layout computed with the same arguments as the page's own, so the two have to be changed
 * together. The last test needs no page and compares the status texts alone.
 */
#include "schedule/WeeklyPagePainter.h"
#include "platform/ui/detail/ViewWidget.h"

#include "ScheduleInk.h"
#include "Sessions.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/View.h"
#include "shell/SharedStyles.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using fixture::blend;
using fixture::expectNear;
using platform::Color;
using platform::Rect;

namespace {

// The week runs from May 3 to May 9, so a day's column is its date less 3: Wednesday the 6th,
// which the pages take as today, is column 3. Sunday to Tuesday are then past, Thursday to
// Saturday still to come.
const DayCode sunday = makeDayCode(2026, 5, 3);
const DayCode wednesday = makeDayCode(2026, 5, 6);
const DayCode saturday = makeDayCode(2026, 5, 9);

// A page 712 x 936: columns of (712 - 48 - 12) / 7 points and 0.8 points per minute from 5:00.
constexpr double pageWidth = 712;
constexpr double pageHeight = 936;

const Color publicColor(0.2, 0.8, 0.3);
const Color resurfaceColor(1, 1, 1);

// A view that draws nothing but the painter's output. The painter is built anew for each draw, so
// sessions can be assigned after construction as long as it happens before render.
class Page final : public platform::View {
public:
    explicit Page(std::function<void(WeeklyPagePainter&)> setUp)
        : View({0, 0, pageWidth, pageHeight}), setUp(std::move(setUp)) {}
    ScheduleItems sessions;
    void drawRect(platform::GraphicsContext& context, const Rect& dirty) override {
        // Static, so the attributes are built on the first draw and outlive every painter that is
        // given them.
        static const platform::TextAttributes names{platform::Font::systemFont(9), Color::black(),
                                                    centeredParagraphStyle()};
        WeeklyPagePainter painter{
            .size = bounds().size(),
            .layout = WeeklyLayout::forFrame(bounds().size(), 12, 12, true, pageLeastRange),
            .hasRink = true,
            .weekStatus = DownloadStatus::idle(),
            .sessions = sessions,
            .weekOf = sunday,
            .lastDateOfWeek = saturday,
            .currentDate = wednesday,
            .selectedDate = 0,
            .forPrinting = false,
            .isMainWindow = true,
            .nameAttributes = names,
            .resurfaceAttributes = names,
            .fontSize = 9,
            .sessionColor =
                [](SessionKind kind) {
                    return kind == SessionKind::resurface ? resurfaceColor : publicColor;
                },
        };
        // Runs after the defaults are in place and before drawing, so a test's function has the
        // last word on any field.
        setUp(painter);
        painter.draw(context, dirty);
    }

private:
    std::function<void(WeeklyPagePainter&)> setUp;
};

QImage render(Page& page) {
    // grab() paints the widget without showing it. The tests index the image with page points,
    // which fits as long as one point is one pixel.
    return page.widget()->grab().toImage();
}

const WeeklyLayout layout = WeeklyLayout::forFrame({pageWidth, pageHeight}, 12, 12, true, pageLeastRange);

// The inset counts from the day's left edge and may be negative to reach into the column before
// it.
int x(int day, double inset) {
    return int(layout.dayX(day) + inset);
}
int y(int minute) {
    return int(layout.axis.yOfMinute(minute));
}

class WeeklyPagePainterTest : public testing::Test {
protected:
    void SetUp() override {
        // The appearance is shared by the whole process, so each test sets it again before it
        // reads a colour.
        setUpAppearance();
        platform::Appearance::setCurrent(platform::Appearance::Name::light);
    }
};

} // namespace

TEST_F(WeeklyPagePainterTest, SessionsInTheirColoursWithThePastPaledAndTodayFramed) {
    Page page([](WeeklyPagePainter&) {});
    // 10:00 to 11:00 on Monday (past) and Wednesday (today), 15:00 to 16:00 on Friday.
    page.sessions = {session(1, 600, 60), session(3, 600, 60), session(5, 900, 60)};
    // At 0.8 points per minute, y(615) lies 252 points below 5:00, and 12 below the line of 10:00.
    const QImage image = render(page);
    // An exact comparison: the samples below count on 24 points between grid lines and would hit a
    // line at another scale.
    ASSERT_EQ(layout.axis.pointsPerMinute, 0.8);

    // Between two grid lines (every 30 minutes at 0.8 points per minute), left of the title.
    expectNear(image.pixelColor(x(3, 6), y(615)), blend(publicColor, 0, 0), "today's session");
    expectNear(image.pixelColor(x(5, 6), y(915)), blend(publicColor, 0, 0), "a future session");
    expectNear(image.pixelColor(x(1, 6), y(615)), blend(publicColor, 1, 0.35), "a past session");
    // The background, paled on the past days only.
    expectNear(image.pixelColor(x(4, 40), y(400)), blend(Color::fromWhite(0.9), 0, 0), "a future day");
    // The grey of 0.9 becomes 0.9 x 0.65 + 0.35 = 0.935 under the overlay, a small step that the
    // neighbouring checks of unpaled days keep apart.
    expectNear(image.pixelColor(x(0, 40), y(400)), blend(Color::fromWhite(0.9), 1, 0.35), "a past day");
    expectNear(image.pixelColor(x(2, 40), y(400)), blend(Color::fromWhite(0.9), 1, 0.35), "yesterday");
    // The label column keeps its colour.
    expectNear(image.pixelColor(20, y(1200) + 6), blend(Color::fromWhite(0.9), 0, 0), "the label column");
    // Today's 7-point frame runs along Wednesday's edges, 3.5 points to either side.
    for (const double inset : {-3.0, 0.0, 3.0}) {
        // Day 4's left edge is Wednesday's right edge, so the same three insets test both sides of
        // the frame.
        EXPECT_LT(image.pixelColor(x(3, inset), y(800)).lightness(), 30) << inset;
        EXPECT_LT(image.pixelColor(x(4, inset), y(800)).lightness(), 30) << inset;
    }
    // 5 points inside either edge is beyond the frame's 3.5, which bounds its width from within.
    EXPECT_NE(image.pixelColor(x(3, 5), y(800)), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(x(4, -5), y(800)), QColor(Qt::black));
    // Along the top the frame covers row 4 but no longer row 8. The bottom is sampled 5 rows from
    // the end.
    EXPECT_EQ(image.pixelColor(x(3, 40), 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(x(3, 40), int(pageHeight) - 5), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(x(3, 40), 8), QColor(Qt::black));
}

TEST_F(WeeklyPagePainterTest, AWeekInThePastIsPaledOnEveryDayAndAFutureWeekOnNone) {
    // May 12 is after the week's Saturday and April 30 before its Sunday, so today falls in no
    // column. The samples at inset 40 stay clear of the column edges.
    for (const auto& [today, paled] :
         {std::pair{makeDayCode(2026, 5, 12), true}, std::pair{makeDayCode(2026, 4, 30), false}}) {
        Page page([today](WeeklyPagePainter& painter) { painter.currentDate = today; });
        const QImage image = render(page);
        for (int day = 0; day < 7; ++day)
            expectNear(image.pixelColor(x(day, 40), y(400)),
                       paled ? blend(Color::fromWhite(0.9), 1, 0.35) : blend(Color::fromWhite(0.9), 0, 0),
                       "a day");
    }
}

TEST_F(WeeklyPagePainterTest, TheSelectionFramesItsDay) {
    // The 8th is column 5, so its edges are dayX(5) and dayX(6). Today's frame on column 3 touches
    // neither.
    Page page([](WeeklyPagePainter& painter) { painter.selectedDate = makeDayCode(2026, 5, 8); });
    const QImage image = render(page);
    const QColor selected =
        QColor::fromRgbF(float(selectedContentColor().rgba().red), float(selectedContentColor().rgba().green),
                         float(selectedContentColor().rgba().blue));
    expectNear(image.pixelColor(x(5, 0), y(800)), selected, "the left edge");
    expectNear(image.pixelColor(x(6, 0), y(800)), selected, "the right edge");
    expectNear(image.pixelColor(x(5, 40), 1), selected, "the top edge");
}

TEST_F(WeeklyPagePainterTest, APrintPageDrawsNoBackgroundAndNoDayMarks) {
    Page page([](WeeklyPagePainter& painter) {
        painter.forPrinting = true;
        // Wednesday is both today and selected, so either mark would show at its edges if printing
        // let it through.
        painter.selectedDate = wednesday;
    });
    page.sessions = {session(1, 600, 60)};
    const QImage image = render(page);
    expectNear(image.pixelColor(x(1, 6), y(615)), blend(publicColor, 0, 0), "a past session, not paled");
    // The paper stays as it was: neither background nor overlay, frame or selection.
    const QColor paper = image.pixelColor(x(4, 40), y(400));
    // The paper's colour is not fixed here. One pixel of an empty day serves as the reference, and
    // this check makes sure it is not the page's background.
    EXPECT_NE(paper, blend(Color::fromWhite(0.9), 0, 0));
    EXPECT_EQ(image.pixelColor(x(0, 40), y(400)), paper);
    EXPECT_EQ(image.pixelColor(x(3, 3), y(800)), paper);
    EXPECT_EQ(image.pixelColor(x(3, 40), 1), paper);
}

TEST_F(WeeklyPagePainterTest, WithoutARinkOrAWeekNoGrid) {
    // The week's status is missing in both rounds. Only the rink differs, which separates the
    // blank page from the one with a message.
    for (const bool hasRink : {false, true}) {
        Page page([hasRink](WeeklyPagePainter& painter) {
            painter.hasRink = hasRink;
            painter.weekStatus = std::nullopt;
        });
        page.sessions = {session(1, 600, 60)};
        const QImage image = render(page);
        expectNear(image.pixelColor(x(1, 6), y(615)), blend(Color::fromWhite(0.9), 0, 0), "no session");
        // This spot is also on today's frame, so its plain background shows that the frame is left
        // out too.
        expectNear(image.pixelColor(x(3, 0), y(800)), blend(Color::fromWhite(0.9), 0, 0), "no separator");
        // Counts dark pixels in the 24 rows around the middle, 456 to 479. The background's
        // lightness is about 230, so only text falls below 150.
        int dark = 0;
        for (int px = 0; px < int(pageWidth); ++px)
            for (int py = int(pageHeight / 2) - 12; py < int(pageHeight / 2) + 12; ++py)
                dark += image.pixelColor(px, py).lightness() < 150;
        // "No Rink Selected" only without a rink.
        EXPECT_EQ(dark > 0, !hasRink) << hasRink;
    }
}

// A heading comes first, with the details on lines of their own: the code and its meaning for a
// bad response, the given reason when there was none. Idle has no text.
TEST(WeeklyPagePainter, StatusTexts) {
    EXPECT_EQ(WeeklyPagePainter::statusText(DownloadStatus::requested()), "Download in progress...");
    EXPECT_EQ(WeeklyPagePainter::statusText(DownloadStatus::invalidData()), "Invalid Data Received");
    EXPECT_EQ(WeeklyPagePainter::statusText(DownloadStatus::invalidResponse(404)),
              "Download Error\n404\nnot found");
    EXPECT_EQ(WeeklyPagePainter::statusText(DownloadStatus::noResponse("Connection refused")),
              "Download Failed\nConnection refused");
    EXPECT_EQ(WeeklyPagePainter::statusText(DownloadStatus::idle()), "");
}
