/*
 * Renders DailyPagePainter through a small view and compares single pixels with expected colours.
 * Each test builds a Page, fills its columns and grabs its widget; that grab runs drawRect, which
 * assembles a painter with screen defaults, lets the test's setUp change it and then draws. The
 * tests compute the same DailyLayout as the page from the same size and venue count, and use it to
 * find the pixels to probe.
 */
#include "schedule/DailyPagePainter.h"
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

const DayCode friday = makeDayCode(2026, 5, 8);

// A page 659 x 939: venue columns of 200 points with three venues, 0.8 points per minute from 5:00 below the
// axis top of 15.
constexpr double pageWidth = 659;
// The height gives the scale a whole tenth: (939 - 15 - 12) / 1140 = 0.8.
constexpr double pageHeight = 939;

const Color publicColor(0.2, 0.8, 0.3);

// Holds what a test varies. The painter itself lives for one drawRect call, so changes to columns
// must be made before the page is rendered.
class Page final : public platform::View {
public:
    Page(int venueCount, std::function<void(DailyPagePainter&)> setUp)
        : View({0, 0, pageWidth, pageHeight}), venueCount(venueCount), setUp(std::move(setUp)) {}
    std::vector<ScheduleItems> columns;
    void drawRect(platform::GraphicsContext& context, const Rect& dirty) override {
        // Built at the first draw, hence after SetUp has run setUpAppearance, and then shared by
        // later pages.
        static const platform::TextAttributes names{platform::Font::systemFont(10), Color::black(),
                                                    centeredParagraphStyle()};
        DailyPagePainter painter{
            .size = bounds().size(),
            .layout = DailyLayout::forFrame(bounds().size(), 12, 12, 12, true, pageLeastRange, venueCount),
            .innerColumns = {},
            .hasRink = true,
            .columns = columns,
            .showingDate = friday,
            .currentDate = friday,
            .forPrinting = false,
            .nameAttributes = names,
            .resurfaceAttributes = names,
            .sessionColor = [](SessionKind) { return publicColor; },
        };
        // Runs after the defaults are in place and before drawing, so a test names just the fields
        // it changes.
        setUp(painter);
        painter.draw(context, dirty);
    }

private:
    int venueCount;
    std::function<void(DailyPagePainter&)> setUp;
};

// Grabbing paints the widget into a pixmap, so the page needs no window.
QImage render(Page& page) {
    return page.widget()->grab().toImage();
}

class DailyPagePainterTest : public testing::Test {
protected:
    void SetUp() override {
        setUpAppearance();
        // The expected colours are fixed values, so the appearance must not depend on the
        // desktop's setting.
        platform::Appearance::setCurrent(platform::Appearance::Name::light);
    }
};

} // namespace

TEST_F(DailyPagePainterTest, EachVenuesSessionsStandInItsColumnBetweenTheSeparators) {
    Page page(3, [](DailyPagePainter&) {});
    page.columns = {{session(5, 600, 60)}, {}, {session(5, 900, 60, SessionKind::publicSession, {}, "note")}};
    const QImage image = render(page);
    const auto layout = DailyLayout::forFrame({pageWidth, pageHeight}, 12, 12, 12, true, pageLeastRange, 3);
    ASSERT_DOUBLE_EQ(layout.axis.pointsPerMinute, 0.8);
    // Takes a column edge, an offset from it and a minute. Column 3 is the right end of the last
    // column, so a negative inset reaches into the third venue's box from its right side.
    const auto at = [&](int column, double inset, int minute) {
        return image.pixelColor(int(layout.columnX(column) + inset), int(layout.axis.yOfMinute(minute)));
    };
    // Minute 615 lies at 15 + 0.8 * 315 = 267, inside the box from 255 to 303; an inset of 3 keeps
    // the probe near the left edge.
    expectNear(at(0, 3, 615), blend(publicColor, 0, 0), "the first venue's session");
    expectNear(at(1, 3, 615), blend(Color::fromWhite(0.9), 0, 0), "the empty second column");
    expectNear(at(2, 3, 915), blend(publicColor, 0, 0), "the third venue's session");
    // The note's triangle in the top-right corner of its box.
    EXPECT_LT(at(3, -2, 903).lightness(), blend(publicColor, 0, 0).lightness() - 20);
    // Four separators, one more than columns.
    for (int k = 0; k <= 3; ++k)
        // A one-point line on a whole x covers half of the pixels on either side.
        EXPECT_LT(image.pixelColor(int(layout.columnX(k)) - 1, 5).lightness(), 130) << k;
    // Five points past a separator the strip above the axis must be light again, which shows that
    // the dark pixels belong to a narrow line.
    EXPECT_GT(image.pixelColor(int(layout.columnX(1)) + 5, 5).lightness(), 200);
}

TEST_F(DailyPagePainterTest, OnlyADayBeforeTheRinksDayIsShaded) {
    for (const auto& [current, paled] : {std::pair{addDays(friday, 1), true}, std::pair{friday, false}}) {
        // The page has no sessions, so the pixel at (300, 100) shows the bare column background.
        // When paled, white 0.9 under white of alpha 0.35 becomes 0.9 * 0.65 + 0.35 = 0.935.
        Page page(1, [current](DailyPagePainter& painter) { painter.currentDate = current; });
        const QImage image = render(page);
        expectNear(image.pixelColor(300, 100),
                   paled ? blend(Color::fromWhite(0.9), 1, 0.35) : blend(Color::fromWhite(0.9), 0, 0),
                   "the day");
    }
}

TEST_F(DailyPagePainterTest, APrintPageKeepsThePaperWhiteAndDrawsNoNoteMarker) {
    Page page(1, [](DailyPagePainter& painter) {
        painter.forPrinting = true;
        // The rink's day is set one later, which would pale the page on screen.
        painter.currentDate = addDays(friday, 1);
    });
    page.columns = {{session(5, 600, 60, SessionKind::publicSession, {}, "note")}};
    const QImage image = render(page);
    const auto layout = DailyLayout::forFrame({pageWidth, pageHeight}, 12, 12, 12, true, pageLeastRange, 1);
    // Neither the screen background nor the past shading is laid over the paper.
    EXPECT_GT(image.pixelColor(int(layout.columnX(1)) - 40, int(layout.axis.yOfMinute(500))).lightness(),
              blend(Color::fromWhite(0.9), 0, 0).lightness() + 5);
    // This spot, 2 points in from the right edge and 3 below the top, is where a screen page would
    // show the note's triangle; here it must keep the plain session colour.
    expectNear(image.pixelColor(int(layout.columnX(1)) - 2, int(layout.axis.yOfMinute(600)) + 3),
               blend(publicColor, 0, 0), "the box's corner");
}
