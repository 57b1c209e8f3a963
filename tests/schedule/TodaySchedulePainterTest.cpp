/*
 * Renders a day's schedule through the painter into a small view, grabs it as an image and
 * compares single pixels with the expected colours. The view keeps the painter's inputs as public
 * fields and builds a new painter from them on every draw, so a test sets sessions, time, status
 * or print mode first and renders afterwards. Minutes become pixel rows by a fixed formula, which
 * holds only while the fit gives exactly one point per minute.
 */
#include "schedule/TodaySchedulePainter.h"
#include "platform/ui/detail/ViewWidget.h"

#include "Sessions.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/View.h"
#include "shell/SharedStyles.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::Rect;

namespace {

const Color background = Color::fromWhite(0.9);
const Color publicColor(0.2, 0.8, 0.3);
// Differs from the background in the blue channel alone, 255 against about 230, which is far
// outside the tolerance of 3 in the comparison.
const Color resurfaceColor(0.9, 0.9, 1);

const TodayTextAttributes& textAttributes() {
    // Built by the lambda on the first call and kept until the program ends, so the returned
    // reference stays valid between draws.
    static const TodayTextAttributes attributes = [] {
        const auto left = [](double size, const Color& color) {
            return platform::TextAttributes{platform::Font::systemFont(size), color, leftParagraphStyle()};
        };
        const auto centred = [](double size, const Color& color) {
            return platform::TextAttributes{platform::Font::systemFont(size), color,
                                            centeredParagraphStyle()};
        };
        return TodayTextAttributes{left(9, Color::black()),        left(12, Color::black()),
                                   centred(10.8, Color::black()),  left(8.4, Color::fromWhite(1.0 / 3)),
                                   left(6, Color::fromWhite(0.4)), centred(6, Color::fromWhite(0.4))};
    }();
    return attributes;
}

// A day from 8:00 to 20:00 fitted at one point per minute into a view 747 high: minute m at y
// 15 + (m - 480).
class Day final : public platform::View {
public:
    explicit Day(double width) : View({0, 0, width, 747}) {
        // The description column takes what the other columns and the margins leave: at 500 wide,
        // 500 - 45 - 30 - 80 - 50 = 295.
        layout.descrColWidth = descriptionWidth(width, layout.timeColWidth, layout.durationColWidth);
        layout.axis.range = todayLeastRange;
        // The 720 minutes of the range need 720 points, and the fit sets aside 27 of the 747, so
        // the scale comes out at exactly 1.
        layout.axis.pointsPerMinute = todayScale(747, true, 1, todayLeastRange).pointsPerMinute;
    }
    TodayLayout layout;
    ScheduleItems sessions;
    // Idle is the state in which the day itself gets drawn; a state such as requested takes its
    // place.
    std::optional<DownloadStatus> status = DownloadStatus::idle();
    // 10:30, inside the 10:00 to 11:00 session that the tests use, so a test that wants no row
    // under way has to change it or print.
    int currentTime = 630;
    bool forPrinting = false;

    void drawRect(platform::GraphicsContext& context, const Rect& dirty) override {
        TodaySchedulePainter{
            .size = bounds().size(),
            .layout = layout,
            .weekStatus = status,
            .sessions = sessions,
            .currentTime = currentTime,
            .forPrinting = forPrinting,
            .backgroundColor = background,
            .attributes = textAttributes(),
            .sessionColor =
                [](SessionKind kind) {
                    // Kinds other than resurface share one colour, so a sample tells only these
                    // two groups apart.
                    return kind == SessionKind::resurface ? resurfaceColor : publicColor;
                },
        }
            .draw(context, dirty);
    }
    // Grabbing the widget paints it, which runs drawRect with the present field values. The tests
    // use points as pixel positions, which needs a device pixel ratio of 1.
    QImage render() { return widget()->grab().toImage(); }
};

// The pixel row of a minute after midnight: 10:30 is minute 630 and gives 15 + 150 = 165. Correct
// only for a range that starts at 480 with a scale of 1.
int y(int minute) {
    return 15 + (minute - 480);
}

// Allows 3 steps of 255 per channel, which absorbs rounding in painting but still separates the
// colours used here.
void expectColour(const QColor& actual, const Color& expected, const char* what) {
    const auto c = expected.rgba();
    EXPECT_NEAR(actual.red(), c.red * 255, 3) << what;
    EXPECT_NEAR(actual.green(), c.green * 255, 3) << what;
    EXPECT_NEAR(actual.blue(), c.blue * 255, 3) << what;
}

bool isBlack(const QColor& colour) {
    return colour.lightness() < 40;
}

// A line one point wide on a whole coordinate covers two pixels by half.
bool isRule(const QColor& colour) {
    // Black covering half a pixel of the 0.9 background gives about 115, below the limit; the 0.75
    // grey of a tick is about 191 and does not count as a rule.
    return colour.lightness() < 160;
}

class TodaySchedulePainterTest : public testing::Test {
protected:
    // Fixes the appearance before each test, so the colours do not depend on what was current
    // earlier.
    void SetUp() override {
        setUpAppearance();
        platform::Appearance::setCurrent(platform::Appearance::Name::light);
    }
};

} // namespace

TEST_F(TodaySchedulePainterTest, RowsOnTheAxisWithTheRowUnderWayFramed) {
    Day day(500);
    // Everything below converts minutes with y(), which is wrong at any other scale.
    ASSERT_DOUBLE_EQ(day.layout.axis.pointsPerMinute, 1);
    // 10:00 to 11:00 (under way at 10:30), a resurface 12:00 to 12:30, 13:00 to 14:00.
    day.sessions = {session(3, 600, 60), session(3, 720, 30, SessionKind::resurface), session(3, 780, 60)};
    const QImage image = day.render();

    // 13:05 lies in the last session, which is not under way, and a few rows inside the band,
    // clear of its upper edge.
    expectColour(image.pixelColor(60, y(785)), publicColor, "a session's band");
    expectColour(image.pixelColor(60, y(722)), resurfaceColor, "a resurface band");
    expectColour(image.pixelColor(300, y(1000)), background, "no session");
    expectColour(image.pixelColor(20, y(1000) + 5), background, "left of the axis");

    // The row under way: a 5-point black frame along its band's edges.
    for (const int dx : {-2, 0, 1})
        EXPECT_TRUE(isBlack(image.pixelColor(45 + dx, y(630)))) << dx;
    // The frame is centred on the edge and reaches 2.5 points to either side, so pixels -2 to 1
    // are wholly black while -3 and 2 are only half covered. The edges tested are the session's
    // start at 600 and its end at 660.
    for (const int dy : {-2, 0, 1})
        EXPECT_TRUE(isBlack(image.pixelColor(300, y(600) + dy))) << dy;
    for (const int dy : {-2, 0, 1})
        EXPECT_TRUE(isBlack(image.pixelColor(300, y(660) + dy))) << dy;
    EXPECT_TRUE(isBlack(image.pixelColor(500 - 30, y(630))));
    // Other rows keep their thin grey frame.
    EXPECT_FALSE(isBlack(image.pixelColor(300, y(780) - 2)));
    // Pixel 44 would be black under a 5-point frame around x 45, so a lighter value shows that the
    // session at 13:00 has only its thin line.
    EXPECT_FALSE(isBlack(image.pixelColor(44, y(800))));

    // Column rules from 6 points above the axis to 6 below its end; the ticks in grey.
    for (const int x : {45, 45 + 80, 500 - 30 - 50, 500 - 30}) {
        // 18:20 has no session, so the rules are seen alone: at 45 on the left, 125 after the time
        // column, 420 before the duration column and 470 at the right.
        EXPECT_TRUE(isRule(image.pixelColor(x, y(1100)))) << x;
        // The axis starts at y 15, so a rule starts at 9: row 10 is on it and row 7 is above it.
        // At the other end the axis stops at 735 and the rule at 741, which puts row 740 on it and
        // row 743 past it.
        EXPECT_TRUE(isRule(image.pixelColor(x, 10))) << x;
        EXPECT_TRUE(isRule(image.pixelColor(x, y(1200) + 5))) << x;
        EXPECT_FALSE(isRule(image.pixelColor(x, 7))) << x;
        EXPECT_FALSE(isRule(image.pixelColor(x, y(1200) + 8))) << x;
    }
    // Half a pixel of 0.6 grey over the 0.9 background averages to 0.75.
    expectColour(image.pixelColor(41, y(1110)), Color::fromWhite(0.75), "a tick, half on this pixel");
    expectColour(image.pixelColor(500 - 27, y(1110)), Color::fromWhite(0.75), "a tick right of the columns");
    // No faint lines across the columns.
    expectColour(image.pixelColor(300, y(1110)), background, "between the ticks");
}

TEST_F(TodaySchedulePainterTest, NoFrameWhenNoSessionIsUnderWay) {
    Day day(500);
    day.sessions = {session(3, 600, 60), session(3, 780, 60)};
    // 11:40 falls into the gap between the session that ends at 11:00 and the one that starts at
    // 13:00.
    day.currentTime = 700;
    const QImage image = day.render();
    // Two rows above each start and end is where a thick frame would be black.
    for (const int minute : {600, 660, 780, 840})
        EXPECT_FALSE(isBlack(image.pixelColor(300, y(minute) - 2)));
}

TEST_F(TodaySchedulePainterTest, PaperGetsNoBackgroundAndNoFrame) {
    Day day(500);
    day.forPrinting = true;
    day.sessions = {session(3, 600, 60)};
    const QImage image = day.render();
    // Only a clear distance from the background's 229.5 is asked for, which leaves open what the
    // grab shows where nothing is painted.
    EXPECT_GT(std::abs(image.pixelColor(300, y(1000)).red() - 0.9 * 255), 5) << "no background";
    // The time is still 10:30, within the session, so it is printing alone that drops the frame
    // here.
    EXPECT_FALSE(isBlack(image.pixelColor(300, y(600) - 2)));
    expectColour(image.pixelColor(60, y(605)), publicColor, "the band");
}

TEST_F(TodaySchedulePainterTest, ANoteBesideTheTitleOrAMarkWhenThereIsNoRoom) {
    // 10:00 to 11:00 with a note, not under way.
    struct Case {
        double width;
        bool marked;
    };
    for (const Case& c : {Case{700, false}, {300, true}}) {
        Day day(c.width);
        // 15:00 is outside the session; otherwise the black frame could cover the corner that is
        // sampled below.
        day.currentTime = 900;
        day.sessions = {session(3, 600, 60, SessionKind::publicSession, "", "Bring skates")};
        const QImage image = day.render();
        // Taken from the layout because the column moves with the width: the description column is
        // 495 wide in the 700 view but only 95 in the 300 one.
        const int xr = int(day.layout.durationX());
        const QColor corner = image.pixelColor(xr - 3, y(600) + 2);
        // The mark: grey at half strength over the band's colour.
        const Color mark(0.25, 0.55, 0.3);
        // Each channel of the mark is the mean of the band's colour and a 0.3 grey: (0.2 + 0.3) /
        // 2 = 0.25, (0.8 + 0.3) / 2 = 0.55 and 0.3 unchanged.
        expectColour(corner, c.marked ? mark : publicColor, c.marked ? "marked" : "unmarked");
    }
}

TEST_F(TodaySchedulePainterTest, ANarrowViewDrawsNoBandBackwards) {
    // 180 points leave the description column nothing: the band keeps its time and duration
    // columns, out to 175.
    Day day(180);
    // 180 - 45 - 30 - 80 - 50 would be -25, and the width stops at 0 instead of going negative.
    ASSERT_DOUBLE_EQ(day.layout.descrColWidth, 0);
    day.currentTime = 900;
    day.sessions = {session(3, 600, 60)};
    const QImage image = day.render();
    expectColour(image.pixelColor(60, y(605)), publicColor, "the time column");
    expectColour(image.pixelColor(160, y(655)), publicColor, "the duration column");
    // 100 is 180 - 30 - 50, where the duration column would begin if it were measured from the
    // right edge; it begins at 125, after the time column.
    EXPECT_FALSE(isRule(image.pixelColor(100, y(1100))));
    // The right rule follows the columns, 45 + 80 + 50 = 175, and not the margin of 30.
    EXPECT_TRUE(isRule(image.pixelColor(175, y(1100))));
    expectColour(image.pixelColor(42, y(640)), background, "left of the band");
}

TEST_F(TodaySchedulePainterTest, ADownloadStateInsteadOfTheDay) {
    Day day(500);
    day.sessions = {session(3, 600, 60)};
    // The session stays in the list, so its missing band comes from the status alone.
    day.status = DownloadStatus::requested();
    const QImage image = day.render();
    expectColour(image.pixelColor(60, y(605)), background, "no band");
    EXPECT_FALSE(isBlack(image.pixelColor(45, y(1100))));
    // No status at all is a third case: neither the day nor a download state is drawn.
    day.status.reset();
    day.widget()->update();
    const QImage empty = day.render();
    expectColour(empty.pixelColor(60, y(605)), background, "nothing but the background");
}
