#pragma once

// Conversions between the platform's value types and Qt's, for the platform's
// own sources only (subsystem code never sees Qt).

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <string>
#include <string_view>

namespace platform {

inline QPointF toQt(Point p) {
    return {p.x, p.y};
}
inline QSizeF toQt(Size s) {
    return {s.width, s.height};
}
inline QRectF toQt(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
inline Point fromQt(QPointF p) {
    return {p.x(), p.y()};
}
inline Rect fromQt(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
// The whole pixels nearest to the rectangle's edges.
QRect toQtPixels(const Rect& r);

inline QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline std::string fromQt(const QString& text) {
    return text.toStdString();
}

// The colour as it looks in the current appearance.
QColor toQt(const Color& color);
// The font at one pixel per point.
QFont toQt(const Font& font);

} // namespace platform
