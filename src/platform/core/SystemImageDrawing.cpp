/*
 * Paints a small set of named icons in code and returns each as a 32 x 32 image with a transparent
 * background. A lookup table maps the name to a drawing function, which receives an antialiased
 * painter already opened on the image. Each function sets its own pen and brush, so none depends
 * on what was painted before.
 */
#include "platform/core/detail/SystemImageDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace platform {

namespace {

// Drawn on a grid of 32 x 32 pixels, which buttons scale down.
constexpr int side = 32;
// Template images are one dark shape on transparency.
const QColor templateInk(64, 64, 64);

// Painted back to front: the outlined yellow triangle, then the exclamation mark, whose bar ends
// at y 21 and whose dot starts at y 23.
void caution(QPainter& painter) {
    QPainterPath sign;
    sign.moveTo(16, 2);
    sign.lineTo(31, 29);
    sign.lineTo(1, 29);
    sign.closeSubpath();
    painter.setPen(QPen(QColor(150, 110, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 204, 0));
    painter.drawPath(sign);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.5, 10, 3, 11), 1.5, 1.5);
    painter.drawEllipse(QRectF(14.5, 23, 3, 3));
}

void refresh(QPainter& painter) {
    painter.setPen(QPen(templateInk, 3, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(6, 6, 20, 20);
    // Qt's angles are in sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(circle, 60 * 16, 290 * 16);
    // The arrowhead sits where the arc starts, at 60 degrees. The sine is subtracted because y
    // grows downwards: with radius 10 the point is about (21, 7.34). The arc sweeps 290 degrees
    // from there, leaving a gap of 70.
    const double radians = 60 * std::numbers::pi / 180;
    const QPointF end(16 + 10 * std::cos(radians), 16 - 10 * std::sin(radians));
    QPainterPath head;
    head.moveTo(end + QPointF(-5, -4));
    head.lineTo(end + QPointF(5, -1));
    head.lineTo(end + QPointF(-1, 6));
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(templateInk);
    painter.drawPath(head);
}

void gear(QPainter& painter) {
    QPainterPath wheel;
    constexpr int teeth = 8;
    // Even steps are tooth tips at radius 15, odd ones the valleys at 11.5. Steps lie 22.5 degrees
    // apart and give two points each, 0.4 of a step to either side: tip 0 spans -9 to 9 degrees,
    // valley 1 spans 13.5 to 31.5, and the line between them is the flank.
    for (int i = 0; i < teeth * 2; ++i) {
        const double radius = i % 2 == 0 ? 15 : 11.5;
        for (const double step : {-0.4, 0.4}) {
            const double angle = (i + step) * std::numbers::pi / teeth;
            const QPointF point(16 + radius * std::cos(angle), 16 + radius * std::sin(angle));
            if (i == 0 && step < 0)
                wheel.moveTo(point);
            else
                wheel.lineTo(point);
        }
    }
    wheel.closeSubpath();
    // The path's default odd-even fill turns this inner circle into a hole.
    wheel.addEllipse(QPointF(16, 16), 4.5, 4.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(templateInk);
    painter.drawPath(wheel);
}

void closeCross(QPainter& painter) {
    // Round caps add half the pen width, so the strokes reach from 6.25 to 25.75.
    painter.setPen(QPen(templateInk, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 8), QPointF(24, 24));
    painter.drawLine(QPointF(24, 8), QPointF(8, 24));
}

void triangle(QPainter& painter, bool pointsLeft) {
    QPainterPath shape;
    shape.moveTo(pointsLeft ? 9 : 23, 16);
    shape.lineTo(pointsLeft ? 23 : 9, 6);
    shape.lineTo(pointsLeft ? 23 : 9, 26);
    shape.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(templateInk);
    painter.drawPath(shape);
}

} // namespace

QImage drawSystemImage(const std::string& name) {
    static const std::map<std::string, std::function<void(QPainter&)>> drawings{
        {"NSCaution", caution},
        {"NSRefreshTemplate", refresh},
        {"gearshape.fill", gear},
        {"NSStopProgressTemplate", closeCross},
        {"NSLeftFacingTriangleTemplate", [](QPainter& p) { triangle(p, true); }},
        {"NSRightFacingTriangleTemplate", [](QPainter& p) { triangle(p, false); }},
    };
    const auto found = drawings.find(name);
    // An unknown name gives a null image.
    if (found == drawings.end()) return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    found->second(painter);
    return image;
}

} // namespace platform
