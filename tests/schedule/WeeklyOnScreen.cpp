// The sample's first rink in a weekly page of a real window, read back from the X display.

#include "WeeklyPageFixture.h"

#include "platform/ui/detail/WindowWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Sessions of the sample's North Rink from 11:30 to 13:00: public sessions on Monday and Friday, and in
// the publication week the compressor maintenance ("other") on Wednesday.
constexpr int publicStart = 690;

QColor expected(const platform::Color& color, double paleAlpha) {
    const auto c = color.rgba();
    const auto mix = [&](double v) { return int((v * (1 - paleAlpha) + paleAlpha) * 255 + 0.5); };
    return QColor(mix(c.red), mix(c.green), mix(c.blue));
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 &&
           std::abs(a.blue() - b.blue()) <= 4;
}

} // namespace

TEST_F(WeeklyPageTest, TheSampleWeekDrawsOnScreen) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    window.setFrame({100, 100, 1000, 800});
    window.makeKeyAndOrderFront();
    showPages();
    ASSERT_TRUE(support::runLoopUntil(
        [&] { return window.widget()->windowHandle() && window.widget()->windowHandle()->isExposed(); }));
    support::drainMainThread();
    const WeeklyLayout& layout = page().layout();
    const QImage screen = window.widget()->screen()->grabWindow(window.widget()->winId()).toImage();
    ASSERT_FALSE(screen.isNull());
    const auto at = [&](int day, double inset, int minute) {
        return screen.pixelColor(int(layout.dayX(day) + inset), int(layout.axis.yOfMinute(minute)));
    };
    const platform::Color publicColor(model->sessionColor(SessionKind::publicSession));
    const platform::Color otherColor(model->sessionColor(SessionKind::other));

    // Monday is past and paled, Wednesday (today) and Friday are not.
    EXPECT_TRUE(near(at(1, 8, publicStart + 15), expected(publicColor, 0.35)));
    EXPECT_TRUE(near(at(3, 8, publicStart + 15), expected(otherColor, 0)));
    EXPECT_TRUE(near(at(5, 8, publicStart + 15), expected(publicColor, 0)));
    // Today's 7-point frame along Wednesday's edges.
    EXPECT_LT(at(3, 0, 400).lightness(), 30);
    EXPECT_LT(at(3, 2, 400).lightness(), 30);
    EXPECT_LT(at(4, -2, 400).lightness(), 30);
    EXPECT_GT(at(3, 5, 400).lightness(), 100);
    // The marker at 12:00 across Wednesday's column only.
    const auto isRed = [](const QColor& c) { return c.red() > 200 && c.green() < 130 && c.blue() < 130; };
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(isRed(at(day, layout.columnWidth / 2, 720)), day == 3) << day;
}
