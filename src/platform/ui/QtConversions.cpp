#include "platform/ui/detail/QtConversions.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace platform {

QRect toQtPixels(const Rect& r) {
    const int left = int(std::lround(r.x));
    const int top = int(std::lround(r.y));
    return {left, top, int(std::lround(r.maxX())) - left, int(std::lround(r.maxY())) - top};
}

QColor toQt(const Color& color) {
    const Rgba c = color.rgba();
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

QFont toQt(const Font& font) {
    QFont result(font.family().empty() ? QGuiApplication::font().family() : toQt(font.family()));
    // A point is one logical pixel on screen; Qt's point sizes would scale by the DPI.
    result.setPixelSize(std::max(1, int(std::lround(font.pointSize()))));
    switch (font.weight()) {
    case Font::Weight::regular:
        result.setWeight(QFont::Normal);
        break;
    case Font::Weight::medium:
        result.setWeight(QFont::Medium);
        break;
    case Font::Weight::semibold:
        result.setWeight(QFont::DemiBold);
        break;
    case Font::Weight::bold:
        result.setWeight(QFont::Bold);
        break;
    }
    return result;
}

} // namespace platform
