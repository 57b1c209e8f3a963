/*
 * Places the folders' bands and previews from top to bottom in one pass, with x and y as the
 * running position. openRow records a row at y, and closeRow gives its cells their height, which
 * is known only once the row's tallest preview and caption are. The sentinel added at the end
 * closes the last row's range of cells.
 */
#include "media/DocCollectionLayout.h"

#include <algorithm>

DocCollectionLayout DocCollectionLayout::forFolders(const std::vector<DocLayoutFolder>& folders,
                                                    double previewHeight, double width,
                                                    double visibleHeight) {
    DocCollectionLayout layout;
    GridLayout& grid = layout.grid;
    const double H = previewHeight;
    const double i = inset(H);
    double y = 0;
    double x = margin;
    double tallestImage = 0;
    double tallestCaption = 0;
    const auto openRow = [&](std::size_t folder) {
        grid.rows.push_back({y, 0, grid.cells.size()});
        layout.folderIndexes.push_back(folder);
        x = margin;
        tallestCaption = 0;
    };
    const auto closeRow = [&](double imageHeight) {
        GridRow& row = grid.rows.back();
        row.captionBoundary = i + imageHeight;
        double rowHeight = 2 * i + imageHeight;
        if (tallestCaption > 0) rowHeight += tallestCaption + captionGap;
        for (std::size_t k = row.startIndex; k < grid.cells.size(); ++k)
            grid.cells[k].height = rowHeight;
        y += rowHeight;
    };
    for (std::size_t f = 0; f < folders.size(); ++f) {
        // An empty folder gets room too: at inset 3 its band of 40 is followed by 2 * 3 + 40 = 46
        // points.
        if (!grid.rows.empty()) closeRow(std::max(tallestImage, bandHeight));
        openRow(f);
        y += bandHeight;
        tallestImage = 0;
        for (std::size_t d = 0; d < folders[f].size(); ++d) {
            const GridItem& item = folders[f][d];
            const platform::Size image =
                item.imageSize.value_or(platform::Size{placeholderWidthRatio * H, H});
            const double cellWidth = image.width + 2 * i;
            // With width 400 the limit is 385: cells 150 wide end at 165 and 315, and a third,
            // ending at 465, opens a new row.
            if (x + cellWidth > width - margin) {
                closeRow(tallestImage);
                openRow(f);
                if (d == 0) y += bandHeight;
                tallestImage = image.height;
            } else {
                tallestImage = std::max(tallestImage, image.height);
            }
            if (showsCaptions(H)) tallestCaption = std::max(tallestCaption, item.captionHeight);
            // The height of 0 stands until closeRow sets it.
            grid.cells.push_back({x, y, cellWidth, 0});
            x += cellWidth;
        }
    }
    if (!grid.rows.empty()) closeRow(std::max(tallestImage, bandHeight));
    grid.rows.push_back({y, 0, grid.cells.size()});
    layout.folderIndexes.push_back(folders.size());
    // Short content still fills the visible height.
    grid.height = std::max(visibleHeight, y + 5);
    return layout;
}
