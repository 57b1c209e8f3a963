/*
 * Converts the platform's geometry, times, colours, fonts and tab alignments into Qt's types.
 * Numbers pass through a clamp before they are rounded to int, so NaN, infinite or huge input
 * still gives a value Qt can take.
 */
#include "platform/ui/detail/QtConversions.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

// Qt's largest widget size; painters work well within it too.
constexpr double largest = QWIDGETSIZE_MAX;

} // namespace

// NaN is handled first because std::clamp would let it through, and rounding it to an integer has
// no defined result. Infinities become the limits.
double clampedCoordinate(double value) {
    return std::isnan(value) ? 0 : std::clamp(value, -largest, largest);
}

double clampedLength(double value) {
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, largest);
}

int toQtPixels(double coordinate) {
    return int(std::lround(clampedCoordinate(coordinate)));
}

QRect toQtPixels(const Rect& r) {
    const int left = toQtPixels(r.x);
    const int top = toQtPixels(r.y);
    // The far edges from the real lengths: a rectangle from far left may still end on screen.
    const int right = toQtPixels(r.x + std::max(0.0, r.width));
    const int bottom = toQtPixels(r.y + std::max(0.0, r.height));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Negative times become 0, and times beyond INT_MAX milliseconds, about 24.8 days, stay at that
// limit; 1.5 gives 1500.
int toQtMilliseconds(double seconds) {
    const double ms = seconds * 1000;
    return std::isnan(ms) ? 0 : int(std::clamp(std::round(ms), 0.0, double(INT_MAX)));
}

QColor toQt(const Color& color) {
    return toQt(color, Appearance::current());
}

QColor toQt(const Color& color, Appearance::Name appearance) {
    const Rgba c = color.rgba(appearance);
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

QFont toQt(const Font& font) {
    // A point is one logical pixel on screen; Qt's point sizes would scale by the DPI.
    return toQt(font, int(std::lround(clampedFontSize(font.pointSize()))));
}

QFont toQtMagnified(const Font& font) {
    // Magnifies before rounding, so the fraction of a point size still counts in the result.
    QFont result = toQt(font, int(std::lround(clampedFontSize(font.pointSize()) * textMagnification)));
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

double clampedFontSize(double points) {
    return std::isnan(points) ? 1 : std::clamp(points, 1.0, 1000.0);
}

QFont toQt(const Font& font, int pixelSize) {
    // A font without a family takes the application's.
    QFont result(font.family().empty() ? QGuiApplication::font().family() : toQt(font.family()));
    // Qt accepts only pixel sizes above zero.
    result.setPixelSize(std::max(1, pixelSize));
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

QTextOption::TabType toQtTabType(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::right:
        return QTextOption::RightTab;
    case TextAlignment::center:
        return QTextOption::CenterTab;
    case TextAlignment::left:
        break;
    }
    return QTextOption::LeftTab;
}

} // namespace platform
