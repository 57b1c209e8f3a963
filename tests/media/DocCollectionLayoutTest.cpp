/*
 * Checks the geometry that the layout computes from folders of items, a preview height, a view
 * width and a minimum height, without any window. The expected rows hold a top offset, a caption
 * boundary measured from the top of the cells, and the index of the row's first item. A closing
 * row of no height ends the list and marks where the content stops. Most numbers follow from a
 * left margin of 15, a band of 40 above each folder and an inset of 8 around a preview.
 */
#include "media/DocCollectionLayout.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;

// A document without preview versions, with a caption of that height.
GridItem placeholder(double captionHeight = 0) {
    return {std::nullopt, captionHeight};
}

GridItem preview(double width, double height, double captionHeight = 0) {
    return {platform::Size{width, height}, captionHeight};
}

TEST(DocCollectionLayout, EmptyFoldersTakeTheirBandAndAnEmptyLine) {
    // A folder without items takes 40 + 56 = 96 points, so the second starts at 96 and the closing
    // row lies at 192. Its caption boundary is 8 + 40 = 48. The height adds 5 below the closing
    // row, which gives 197.
    const auto layout = DocCollectionLayout::forFolders({{}, {}}, 200, 800, 100);
    // Each folder: its 40-point band, then an empty line of 2 x 8 + 40.
    const std::vector<GridRow> rows{{0, 48, 0}, {96, 48, 0}, {192, 0, 0}};
    EXPECT_EQ(layout.grid.rows, rows);
    EXPECT_EQ(layout.folderIndexes, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_TRUE(layout.isFirstRowOfFolder(0));
    EXPECT_TRUE(layout.isFirstRowOfFolder(1));
    // The closing row has a folder index of its own, yet it does not count as the start of a
    // folder.
    EXPECT_FALSE(layout.isFirstRowOfFolder(2));
    EXPECT_EQ(layout.grid.height, 197);
    // Without folders just the closing row is left, and the height is the 100 points passed as the
    // last argument.
    EXPECT_EQ(DocCollectionLayout::forFolders({}, 200, 800, 100).grid.rows,
              (std::vector<GridRow>{{0, 0, 0}}));
    EXPECT_EQ(DocCollectionLayout::forFolders({}, 200, 800, 100).grid.height, 100);
}

TEST(DocCollectionLayout, CellsByPreviewHeight) {
    struct Case {
        const char* name;
        double previewHeight;
        GridItem item;
        Rect cell;
        double captionBoundary;
    };
    // A document without versions gets a placeholder 17 wide to 22 high: 200 points high makes it
    // about 154.5 wide, and the cell 170.5 with its two insets.
    const double w200 = 200.0 * 17 / 22;
    const double w150 = 150.0 * 17 / 22;
    const Case cases[] = {
        // Above 150 the inset is 8 and the caption with its 5-point gap adds to the row.
        {"no versions at 200", 200, placeholder(30), {15, 40, w200 + 16, 16 + 200 + 30 + 5}, 208},
        {"no versions at 150: inset 3, no caption", 150, placeholder(30), {15, 40, w150 + 6, 156}, 153},
        {"a low preview keeps the line 40 high", 200, preview(60, 20), {15, 40, 76, 56}, 48},
        {"a preview at its own size", 200, preview(120, 160), {15, 40, 136, 176}, 168},
    };
    for (const Case& c : cases) {
        const auto layout = DocCollectionLayout::forFolders({{c.item}}, c.previewHeight, 800, 100);
        ASSERT_EQ(layout.grid.cells.size(), 1u) << c.name;
        const Rect& cell = layout.grid.cells[0];
        EXPECT_EQ(cell.x, c.cell.x) << c.name;
        EXPECT_EQ(cell.y, c.cell.y) << c.name;
        EXPECT_NEAR(cell.width, c.cell.width, 1e-9) << c.name;
        EXPECT_EQ(cell.height, c.cell.height) << c.name;
        EXPECT_EQ(layout.grid.rows[0].captionBoundary, c.captionBoundary) << c.name;
        // The next row starts exactly where the cell ends. In the first case that is 40 + 251 =
        // 291.
        EXPECT_EQ(layout.grid.rows[1].yOffset, c.cell.y + c.cell.height) << c.name;
    }
}

TEST(DocCollectionLayout, RowsWrapWithinAFolderAndEachFolderStartsBelowItsBand) {
    // Cells 116 wide: two fit between the margins of 300 (15 + 232 <= 285), a third does not.
    const auto layout = DocCollectionLayout::forFolders(
        {{preview(100, 100), preview(100, 100), preview(100, 100)}, {preview(100, 100)}}, 200, 300, 100);
    // The first row is 40 + 116 = 156 high with its band. The wrapped row has no band and adds
    // 116, which puts the second folder at 272 and its cell at 272 + 40 = 312. The closing row
    // follows at 312 + 116 = 428.
    const std::vector<GridRow> rows{{0, 108, 0}, {156, 108, 2}, {272, 108, 3}, {428, 0, 4}};
    EXPECT_EQ(layout.grid.rows, rows);
    EXPECT_EQ(layout.folderIndexes, (std::vector<std::size_t>{0, 0, 1, 2}));
    EXPECT_FALSE(layout.isFirstRowOfFolder(1));
    EXPECT_TRUE(layout.isFirstRowOfFolder(2));
    const std::vector<Rect> cells{
        {15, 40, 116, 116}, {131, 40, 116, 116}, {15, 156, 116, 116}, {15, 312, 116, 116}};
    EXPECT_EQ(layout.grid.cells, cells);
}

TEST(DocCollectionLayout, AFirstPreviewTooWideForTheViewLeavesTheBandEmpty) {
    const auto layout = DocCollectionLayout::forFolders({{preview(200, 200)}}, 200, 100, 100);
    // The band's row is closed 2 x 8 high; the preview's row lies 40 below its own top.
    const std::vector<GridRow> rows{{0, 8, 0}, {56, 208, 0}, {56 + 40 + 216, 0, 1}};
    EXPECT_EQ(layout.grid.rows, rows);
    EXPECT_EQ(layout.grid.cells, (std::vector<Rect>{{15, 96, 216, 216}}));
    EXPECT_TRUE(layout.isFirstRowOfFolder(0));
    EXPECT_FALSE(layout.isFirstRowOfFolder(1));
}

TEST(DocCollectionLayout, TheBandAboveAPreviewHitsItAndTheSpaceBetweenCellsDoesNot) {
    const auto layout =
        DocCollectionLayout::forFolders({{preview(100, 100), preview(100, 100)}}, 200, 800, 100);
    // The cells span 15 to 131 and 131 to 247 across. A point at height 10 is above both, in the
    // band, and still finds the cell below it.
    EXPECT_EQ(layout.grid.itemAt({20, 10}), 0u);
    EXPECT_EQ(layout.grid.itemAt({140, 100}), 1u);
    // 5 lies in the left margin and 400 is past the last cell's edge at 247; neither is given to
    // the nearest cell.
    EXPECT_EQ(layout.grid.itemAt({5, 100}), std::nullopt);
    EXPECT_EQ(layout.grid.itemAt({400, 100}), std::nullopt);
}

} // namespace
