/*
 * Computes the row under a point, the list height and the logo position from a fixed row height,
 * without keeping state.
 */
#include "mainwindow/RinkListLayout.h"

#include <algorithm>
#include <cmath>

namespace RinkListLayout {

namespace {

constexpr double logoBox = 64;
constexpr double logoLeft = 8;
constexpr double logoTop = 6;

} // namespace

std::optional<std::size_t> rowAt(double y, std::size_t rowCount) {
    // Written as a negation so that a NaN is turned away too.
    if (!(y >= 0)) return std::nullopt;
    const double row = std::floor(y / rowHeight);
    if (row >= double(rowCount)) return std::nullopt;
    return std::size_t(row);
}

double listHeight(std::size_t rowCount, double visibleHeight) {
    return std::max(std::ceil(rowHeight * double(rowCount)), visibleHeight);
}

platform::Rect logoRect(double rowY, double width, double height) {
    // A 128 x 32 logo is scaled by 0.5 to 64 x 16 and lands at x 8 and y rowY + 6 + 24. Both sides
    // must be above 0.
    const double scale = std::min({logoBox / width, logoBox / height, 1.0});
    const double drawnWidth = std::floor(width * scale);
    const double drawnHeight = std::floor(height * scale);
    return {std::floor((logoBox - drawnWidth) * 0.5 + logoLeft),
            std::floor(rowY + logoTop + (logoBox - drawnHeight) * 0.5), drawnWidth, drawnHeight};
}

} // namespace RinkListLayout
