#pragma once

// Conversions between the platform's value types and Qt's, for the platform's
// own sources only (subsystem code never sees Qt).

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/Rect.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTextOption>

#include <string>
#include <string_view>

namespace platform {

// Lengths from data may be NaN, negative or huge: what reaches Qt is kept
// within the range its widgets and painters handle (NaN becomes 0, a negative
// size 0), so that no conversion to whole pixels overflows.
double clampedCoordinate(double value);
double clampedLength(double value);
// The nearest whole pixel of a clamped coordinate or length.
int toQtPixels(double coordinate);

inline QPointF toQt(Point p) {
    return {clampedCoordinate(p.x), clampedCoordinate(p.y)};
}
inline QSizeF toQt(Size s) {
    return {clampedLength(s.width), clampedLength(s.height)};
}
inline QRectF toQt(const Rect& r) {
    return {toQt(r.origin()), toQt(r.size())};
}
inline Point fromQt(QPointF p) {
    return {p.x(), p.y()};
}
inline Rect fromQt(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
// The whole pixels nearest to the rectangle's edges.
QRect toQtPixels(const Rect& r);
// Milliseconds for Qt's timers and animations: from 0 to the largest int.
int toQtMilliseconds(double seconds);

inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline std::string fromQt(const QString& text) {
    return text.toStdString();
}

// The colour as it looks in the current appearance, or in the given one.
QColor toQt(const Color& color);
QColor toQt(const Color& color, Appearance::Name appearance);
// The font at one pixel per point, to the nearest whole pixel: Qt's own
// widgets take no finer size. Drawn text uses magnified fonts instead.
QFont toQt(const Font& font);
// The font at a pixel size of its own.
QFont toQt(const Font& font, int pixelSize);
// A font size from data, kept to sizes Qt draws (NaN: the smallest).
double clampedFontSize(double points);
// How the text after a tab lines up with a stop of that alignment.
QTextOption::TabType toQtTabType(TextAlignment alignment);

// Qt rounds font sizes to whole pixels, so text is laid out with every font
// at this many pixels per point and drawn scaled back: a 9.5-point font then
// measures between the 9 and the 10.
inline constexpr double textMagnification = 32;
// The font at its size times the magnification, unhinted, so that widths
// grow in proportion to the size.
QFont toQtMagnified(const Font& font);

} // namespace platform
