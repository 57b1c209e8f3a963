/*
 * Covers the current-time marker twice over: by the frame computed from a line's start, height and
 * length, and by the pixels it paints over a white page. The arrowheads lie outside the line's
 * ends, so the frame is wider than the line by two arrowheads.
 */
#include "schedule/TimeMarkerView.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"

#include "platform/ui/GraphicsContext.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

using platform::Rect;

namespace {

// An opaque backdrop, so that the marker's translucent red blends to a known colour.
class White final : public platform::View {
public:
    using View::View;
    void drawRect(platform::GraphicsContext& context, const Rect&) override {
        context.setFillColor(platform::Color::white());
        context.fillRect(bounds());
    }
};

bool isReddish(const QColor& c) {
    // Alpha 0.7 over white leaves green and blue near 0.3 × 255 = 77, well under the limit.
    return c.red() > 240 && c.green() < 110 && c.blue() < 110;
}

} // namespace

TEST(TimeMarkerView, FrameHoldsTheLineBetweenItsArrowheads) {
    const TimeMarkerView marker(100, 50, 80);
    // The line's start less one arrowhead is 100 - 13 = 87, the width is 80 + 2 × 13, and the top
    // is 50 - 18 / 2.
    EXPECT_EQ(marker.frame(), (Rect{87, 41, 106, 18}));
    EXPECT_EQ(marker.lineWidth, 5);
    EXPECT_EQ(marker.markerWidth, 13);
    EXPECT_EQ(marker.markerHeight, 18);
    EXPECT_EQ(marker.color, platform::Color(1, 0, 0, 0.7));
    EXPECT_EQ(TimeMarkerView::frameForLine(45, 100, 300, 20, 30), (Rect{25, 85, 340, 30}));
}

TEST(TimeMarkerView, DrawsTheLineAndTheArrowheads) {
    auto page = std::make_shared<White>(Rect{0, 0, 220, 100});
    page->addSubview(std::make_shared<TimeMarkerView>(100, 50, 80));
    const QImage image = page->widget()->grab().toImage();
    // The line at y 50 from x 100 to 180, 5 points thick; red at alpha 0.7 over white.
    for (int x : {105, 140, 175}) {
        EXPECT_TRUE(isReddish(image.pixelColor(x, 50))) << x;
        EXPECT_TRUE(isReddish(image.pixelColor(x, 48))) << x;
        // The line covers 47.5 to 52.5, so 48 is inside it and 45 is clear.
        EXPECT_EQ(image.pixelColor(x, 45), QColor(Qt::white)) << x;
    }
    // The arrowheads: full height at the frame's edges, a point at the line's ends.
    EXPECT_TRUE(isReddish(image.pixelColor(88, 42)));
    EXPECT_TRUE(isReddish(image.pixelColor(88, 57)));
    EXPECT_TRUE(isReddish(image.pixelColor(191, 42)));
    EXPECT_TRUE(isReddish(image.pixelColor(191, 57)));
    // Next to the line's end the arrowhead has narrowed to its point, so its upper corner is
    // white.
    EXPECT_EQ(image.pixelColor(99, 42), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(86, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(194, 50), QColor(Qt::white));
}

TEST(TimeMarkerView, MovesWithItsOwnSizes) {
    TimeMarkerView marker(platform::Color(1, 0, 0, 0.7), 45, 100, 300, 4, 20, 30);
    // The arrowhead sizes given at construction are kept: 160 - 30 / 2 = 145 and 250 + 2 × 20 =
    // 290.
    marker.setLine(45, 160, 250);
    EXPECT_EQ(marker.frame(), (Rect{25, 145, 290, 30}));
}
