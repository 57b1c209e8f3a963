#pragma once

#include "media/GridLayout.h"

#include <cstddef>
#include <vector>

// The documents of one folder as the layout sees them.
using DocLayoutFolder = std::vector<GridItem>;

// The document grid: each folder opens with a 40-point band for its title, its previews follow in
// rows below it. The grid's rows are those of the shared grid, each with the folder it belongs to.
struct DocCollectionLayout {
    static constexpr double bandHeight = 40;
    static constexpr double margin = 15;
    static constexpr double captionGap = 5;
    // The image width, over the cell height, of a document without preview versions.
    static constexpr double placeholderWidthRatio = 17.0 / 22.0;

    // Rows, then a sentinel; cells in document order, each with the y of its line of previews.
    GridLayout grid;
    // The position, among the folders laid out, of each row's folder; the number of folders for the
    // sentinel. By position rather than ID, so that folders the server gives one ID stay apart.
    std::vector<std::size_t> folderIndexes;

    // Space around a preview inside its cell.
    static double inset(double previewHeight) { return previewHeight > 150 ? 8 : 3; }
    // Captions show only above this preview height.
    static bool showsCaptions(double previewHeight) { return previewHeight > 150; }

    // The last line of previews of a folder is at least the band's height plus two insets high;
    // a first preview too wide for the folder's band leaves that band empty and starts a new row.
    static DocCollectionLayout forFolders(const std::vector<DocLayoutFolder>& folders, double previewHeight,
                                          double width, double visibleHeight);

    // The row that holds its folder's band.
    bool isFirstRowOfFolder(std::size_t row) const {
        return row + 1 < folderIndexes.size() && (row == 0 || folderIndexes[row] != folderIndexes[row - 1]);
    }
};
