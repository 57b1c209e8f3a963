/*
 * Wraps items of varying width into rows and finds the row and cell under a point, with helpers
 * that choose an image version and scale it. A row's height is known only after its last item, so
 * cells start with height zero and get it when the row closes. The row list ends with an extra
 * entry at the bottom edge, which bounds the last real row in both searches.
 */
#include "media/GridLayout.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// The scaling functions divide by these sizes, so a zero, negative, infinite or NaN size must not
// be chosen.
bool usable(const ImageVersion::Size& size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

} // namespace

std::optional<std::size_t> chooseImageVersion(const std::vector<ImageVersion>& versions, double pointHeight,
                                              double dotsPerInch) {
    return chooseImageVersion(versions, platform::Size{0, pointHeight * dotsPerInch / 72});
}

// Takes the first usable version large enough both ways, else the last usable one, so the list's
// order matters. With heights 100, 400 and 1600, 200 points at 144 dots per inch need 400 pixels
// and give index 1.
std::optional<std::size_t> chooseImageVersion(const std::vector<ImageVersion>& versions,
                                              platform::Size neededPixels) {
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        const ImageVersion::Size& size = versions[i].size;
        if (!usable(size)) continue;
        if (size.width >= neededPixels.width && size.height >= neededPixels.height) return i;
        last = i;
    }
    return last;
}

platform::Size versionSizeInCell(const ImageVersion::Size& size, double pointHeight) {
    const double scale = std::min(pointHeight / size.height, 1.0);
    return {size.width * scale, size.height * scale};
}

// A 300 by 200 image in a 200 by 100 area is halved to 150 by 100 and moved 25 points in.
Rect fittedImageRect(const Rect& area, const ImageVersion::Size& size) {
    const double scale = std::min({area.width / size.width, area.height / size.height, 1.0});
    const double width = std::floor(size.width * scale);
    const double height = std::floor(size.height * scale);
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

GridLayout GridLayout::forItems(const std::vector<GridItem>& items, const GridMetrics& metrics, double width,
                                double visibleHeight) {
    GridLayout layout;
    const double i = metrics.inset;
    double y = metrics.firstRowY;
    double x = metrics.margin;
    double tallestImage = 0;
    double tallestCaption = 0;
    std::size_t rowStart = 0;
    const auto finishRow = [&] {
        GridRow& row = layout.rows.back();
        row.captionBoundary = i + tallestImage;
        double rowHeight = 2 * i + tallestImage;
        if (tallestCaption > 0) rowHeight += tallestCaption + metrics.captionGap;
        for (std::size_t k = rowStart; k < layout.cells.size(); ++k)
            layout.cells[k].height = rowHeight;
        y += rowHeight;
    };
    for (std::size_t k = 0; k < items.size(); ++k) {
        const platform::Size image = items[k].imageSize.value_or(
            platform::Size{metrics.placeholderWidthRatio * metrics.height, metrics.height});
        const double cellWidth = image.width + 2 * i;
        // The first item always opens a row, so finishRow has one to close. An item wider than the
        // view gets a row to itself.
        if (k == 0 || x + cellWidth > width - metrics.margin) {
            if (k > 0) finishRow();
            layout.rows.push_back({y, 0, k});
            rowStart = k;
            x = metrics.margin;
            tallestImage = image.height;
            tallestCaption = 0;
        } else {
            tallestImage = std::max(tallestImage, image.height);
        }
        tallestCaption = std::max(tallestCaption, items[k].captionHeight);
        layout.cells.push_back({x, y, cellWidth, 0});
        x += cellWidth;
    }
    if (!items.empty()) finishRow();
    layout.rows.push_back({y, 0, items.size()});
    layout.height = std::max(visibleHeight, y + metrics.margin);
    return layout;
}

std::optional<std::size_t> GridLayout::rowAt(double y) const {
    if (rows.size() < 2) return std::nullopt;
    std::ptrdiff_t lo = 0;
    // The extra last entry is no candidate, hence the 2. With offsets 10, 155 and 300, a y of 200
    // passes row 0 and lands in row 1, while 301 matches nothing.
    std::ptrdiff_t hi = std::ptrdiff_t(rows.size()) - 2;
    while (lo <= hi) {
        const std::ptrdiff_t mid = (lo + hi) / 2;
        if (rows[std::size_t(mid)].yOffset > y)
            hi = mid - 1;
        else if (rows[std::size_t(mid) + 1].yOffset >= y)
            return std::size_t(mid);
        else
            lo = mid + 1;
    }
    return std::nullopt;
}

std::optional<std::size_t> GridLayout::itemAt(Point point) const {
    const auto row = rowAt(point.y);
    if (!row) return std::nullopt;
    // The cells of a row share its height, so only x is left to test. The indices are signed
    // because hi can drop below zero.
    std::ptrdiff_t lo = std::ptrdiff_t(rows[*row].startIndex);
    std::ptrdiff_t hi = std::ptrdiff_t(std::min(rows[*row + 1].startIndex, cells.size())) - 1;
    while (lo <= hi) {
        const std::ptrdiff_t mid = (lo + hi) / 2;
        const Rect& cell = cells[std::size_t(mid)];
        if (cell.x > point.x)
            hi = mid - 1;
        else if (cell.x + cell.width < point.x)
            lo = mid + 1;
        else
            return std::size_t(mid);
    }
    return std::nullopt;
}
