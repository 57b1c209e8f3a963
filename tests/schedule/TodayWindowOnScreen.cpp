// The sample's first rink in a today window on a real X display, at a set time inside a session.

#include "TodayWindowFixture.h"

#include "platform/ui/Label.h"
#include "schedule/TodayLayout.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

// The sample's North Rink: on Wednesday of the publication week 11:30 to 13:00 is taken.
constexpr std::int64_t northRinkID = 1;
constexpr int sessionStart = 690;
constexpr int sessionLength = 90;

bool isBlack(const QColor& c) {
    return c.lightness() < 40;
}

bool isMarkerRed(const QColor& c) {
    return c.red() > 200 && c.green() < 130 && c.blue() < 130;
}

} // namespace

TEST_F(TodayWindowTest, TheSampleDayDrawsOnScreenWithTheRowUnderWayAndTheMarker) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    setClock(wednesday, 12, 0);
    TodayWindowController& controller = openOn(northRinkID);
    EXPECT_EQ(controller.timeField->stringValue(), "12:00 pm");
    ASSERT_NE(controller.currentItem, nullptr);
    EXPECT_EQ(controller.currentItem->time, sessionStart);
    QWidget* window = controller.window()->widget();
    ASSERT_TRUE(
        support::runLoopUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    support::drainMainThread();
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    ASSERT_FALSE(screen.isNull());

    const TodayScheduleView& view = *controller.todayScheduleView;
    const TodayLayout& layout = view.layout();
    const auto at = [&](double x, double y) {
        return screen.pixelColor(view.widget()->mapTo(window, QPoint(int(x), int(y))));
    };
    const platform::Rect band = layout.band(sessionStart, sessionLength);
    const double middle = band.x + band.width / 2;
    // The thick frame around the row under way, its inside in the session's colour.
    EXPECT_TRUE(isBlack(at(band.x, layout.axis.yOfMinute(sessionStart + 45))));
    EXPECT_TRUE(isBlack(at(middle, band.y)));
    EXPECT_TRUE(isBlack(at(middle, band.maxY() - 1)));
    EXPECT_FALSE(isBlack(at(middle, layout.axis.yOfMinute(sessionStart + 10))));
    // The marker at 12:00 across the columns.
    EXPECT_TRUE(isMarkerRed(at(middle, layout.axis.yOfMinute(720))));
    EXPECT_FALSE(isMarkerRed(at(middle, layout.axis.yOfMinute(750))));
    if (const char* shot = std::getenv("GLISSARA_SCREENSHOT")) screen.save(shot);
}
