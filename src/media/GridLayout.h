#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/Size.h"
#include "sync/records/ImageVersion.h"

#include <cstddef>
#include <optional>
#include <vector>

// One row of a grid: its top, where its image band ends below that top (inset plus the tallest
// image) and the index of its first item. A layout ends in a sentinel row whose top is the bottom
// of the last row and whose first index is the number of items.
struct GridRow {
    double yOffset = 0;
    double captionBoundary = 0;
    std::size_t startIndex = 0;
    bool operator==(const GridRow&) const = default;
};

// What differs between the grids that share this layout.
struct GridMetrics {
    // The cell height.
    double height = 200;
    // Space around the image inside a cell.
    double inset = 5;
    // Left and right margin.
    double margin = 5;
    double firstRowY = 5;
    // The image width, over the cell height, of an item without an image version.
    double placeholderWidthRatio = 0.75;
    // Between the image band and a caption.
    double captionGap = 4;
};

// One item of a grid: its image size in points (none: no usable version) and its caption's height
// (0: none).
struct GridItem {
    std::optional<platform::Size> imageSize;
    double captionHeight = 0;
};

struct GridLayout {
    std::vector<GridRow> rows;
    std::vector<platform::Rect> cells;
    // The frame height: at least the visible height.
    double height = 0;

    // Cells left to right, a new row when a cell would end beyond width - margin; each row as high
    // as its tallest image plus two insets, plus its tallest caption and the gap when it has one.
    static GridLayout forItems(const std::vector<GridItem>& items, const GridMetrics& metrics, double width,
                               double visibleHeight);

    // The item whose cell holds the point (borders included); none between or outside the cells.
    std::optional<std::size_t> itemAt(platform::Point point) const;
    // The row whose band holds the height (borders included); none above or below the rows.
    std::optional<std::size_t> rowAt(double y) const;
};

// The version (an index into versions) for a cell of that height in points on a screen of that
// vertical resolution: the first at least as many pixels high as the cell needs, else the last.
// Versions whose size is not finite and positive are outside input that no layout can use: they
// are skipped. None when no version is usable.
std::optional<std::size_t> chooseImageVersion(const std::vector<ImageVersion>& versions, double pointHeight,
                                              double dotsPerInch);
// The same choice for a view that needs at least that many pixels across and down.
std::optional<std::size_t> chooseImageVersion(const std::vector<ImageVersion>& versions,
                                              platform::Size neededPixels);

// The version's size in points drawn at most at its own size, for a cell of that height.
platform::Size versionSizeInCell(const ImageVersion::Size& size, double pointHeight);

// Where a version of that size is drawn in the area: fitted, at most at its own size, in whole
// points, centred.
platform::Rect fittedImageRect(const platform::Rect& area, const ImageVersion::Size& size);
