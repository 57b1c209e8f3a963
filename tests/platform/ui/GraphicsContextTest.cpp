/*
 * Checks drawing by reading back single pixels. The paint helper gives a drawing function a
 * context on a white canvas of 100 by 100 pixels and returns the result, so coordinates in the
 * tests are pixels and whatever was not drawn on stays white. Sample points are chosen well inside
 * or outside the shapes.
 */
#include "platform/core/Image.h"
#include "platform/ui/detail/GraphicsContextImpl.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

QImage paint(const std::function<void(GraphicsContext&)>& drawing) {
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    GraphicsContext context({painter});
    drawing(context);
    return canvas;
}

// PNG loses nothing, so the decoded image can be compared with exact colours.
Data png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Data(bytes.begin(), bytes.end());
}

} // namespace

TEST(GraphicsContextTest, ImagesAreDrawnScaledIntoTheirRectangle) {
    // Left half red, right half blue.
    QImage source(4, 2, QImage::Format_RGB32);
    source.fill(Qt::red);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            source.setPixelColor(x, y, Qt::blue);
    const Image image(png(source));
    ASSERT_TRUE(image.isValid());

    // The 4 by 2 source grows 20 times and covers x 10 to 89 and y 20 to 59. The colours meet at x
    // = 50, far from both coloured samples.
    const QImage canvas = paint([&](GraphicsContext& c) { c.drawImage(image, {10, 20, 80, 40}); });
    EXPECT_EQ(canvas.pixelColor(15, 25), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(85, 55), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(5, 25), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(50, 65), QColor(Qt::white));
}

TEST(GraphicsContextTest, PathsFillTheirShapeAndStrokeAlongIt) {
    const QImage canvas = paint([](GraphicsContext& c) {
        c.setFillColor(Color(0, 0, 1));
        c.fillPath(BezierPath::oval({0, 0, 40, 40}));
        // A line of width 1 centred on 50.5 fills pixel column 50 exactly, so (50, 70) is pure red
        // and not a blend of two columns.
        BezierPath square = BezierPath::rect({50.5, 50.5, 40, 40});
        square.setLineWidth(1);
        c.setStrokeColor(Color(1, 0, 0));
        c.strokePath(square);
        c.saveGraphicsState();
        // The clip spans x 0 to 49 and y 95 to 99, the fill y 90 to 99 over the full width. Just
        // their overlap turns green.
        c.clipToRect({0, 95, 50, 5});
        c.setFillColor(Color(0, 1, 0));
        c.fillRect({0, 90, 100, 10});
        c.restoreGraphicsState();
    });
    EXPECT_EQ(canvas.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::white)); // outside the oval's curve
    EXPECT_EQ(canvas.pixelColor(50, 70), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(70, 70), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(10, 97), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(60, 97), QColor(Qt::white)); // clipped away
    EXPECT_EQ(canvas.pixelColor(10, 92), QColor(Qt::white));
}
