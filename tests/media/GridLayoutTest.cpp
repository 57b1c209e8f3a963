/*
 * Checks the geometry of a media grid on plain values, without a window or a data server. A
 * version is chosen by its pixels and scaled to a cell or an area; GridLayout::forItems packs such
 * sizes into rows, and itemAt and rowAt look points up in the finished layout. Layout lengths are
 * in points and version sizes in pixels, with one pixel per point at 72 dpi.
 */
#include "media/GridLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::Rect;
using platform::Size;

ImageVersion version(double width, double height) {
    return {{width, height}, 1000, 0};
}

// Only the height is compared here: 200 points need 200 * dpi / 72 pixels, so 144 dpi asks for 400
// and passes over 300 x 200. If no version is high enough, the last usable one stands in.
TEST(GridLayout, VersionIsTheFirstWithThePixelsTheCellNeeds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<ImageVersion> versions;
        double dpi;
        std::optional<std::size_t> chosen;
    };
    const Case cases[] = {
        {"72 dpi needs 200 pixels", {version(150, 100), version(300, 200), version(600, 400)}, 72, 1},
        {"144 dpi needs 400 pixels", {version(150, 100), version(300, 200), version(600, 400)}, 144, 2},
        {"every version too low: the last", {version(150, 100), version(225, 150)}, 144, 1},
        {"none", {}, 72, std::nullopt},
        {"zero height skipped", {version(300, 0), version(300, 200)}, 72, 1},
        {"not a number skipped", {version(nan, 400), version(300, 200)}, 72, 1},
        {"infinite skipped", {version(300, inf), version(150, 100)}, 72, 1},
        {"negative skipped, last usable kept", {version(150, 100), version(-300, 400)}, 72, 0},
        {"nothing usable", {version(0, 0), version(nan, nan)}, 72, std::nullopt},
    };
    // The result is an index into the list as passed, with skipped entries counted: after 300 x 0
    // is passed over, 300 x 200 is 1, not 0.
    for (const Case& c : cases)
        EXPECT_EQ(chooseImageVersion(c.versions, 200, c.dpi), c.chosen) << c.name;
}

TEST(GridLayout, AVersionForAViewFillsItAcrossAndDown) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<ImageVersion> versions;
        std::optional<std::size_t> chosen;
    };
    // A 300 x 200 view on a 144-dpi screen needs 600 x 400 pixels.
    const Case cases[] = {
        {"the first large enough", {version(320, 240), version(640, 480), version(1280, 960)}, 1},
        {"the last when none is", {version(320, 240)}, 0},
        {"tall but too narrow", {version(500, 900), version(700, 420)}, 1},
        {"wide but too low", {version(900, 300), version(600, 400)}, 1},
        {"unusable sizes skipped", {version(nan, 900), version(640, 480)}, 1},
        {"no versions", {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseImageVersion(c.versions, Size{600, 400}), c.chosen) << c.name;
}

// The smaller side ratio sets the scale, capped at 1. For 2000 x 702 it is 500 / 2000 = 0.25, and
// the height of 175.5 is cut to 175. Only the size is whole: centring puts the top at 12 + 112.5 =
// 124.5.
TEST(GridLayout, FittedImagesAreCentredInWholePointsAndNeverEnlarged) {
    struct Case {
        ImageVersion::Size size;
        Rect drawn;
    };
    const Rect area{12, 12, 500, 400};
    const Case cases[] = {
        {{1000, 800}, {12, 12, 500, 400}},
        {{2000, 702}, {12, 12 + (400 - 175.0) / 2, 500, 175}},
        {{250, 100}, {12 + 125, 12 + 150, 250, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedImageRect(area, c.size), c.drawn) << c.size.width;
}

TEST(GridLayout, ImagesAreNeverDrawnAboveTheirOwnSize) {
    EXPECT_EQ(versionSizeInCell({600, 400}, 200), (Size{300, 200}));
    EXPECT_EQ(versionSizeInCell({225, 150}, 200), (Size{225, 150}));
}

TEST(GridLayout, RowsTileTheGridAndWrapBeforeTheRightMargin) {
    const GridMetrics metrics{.height = 200, .inset = 5};
    // Cells 310, 160 (placeholder 150 + 10) and 210 wide in a 500-point view: 5 + 310 + 160 = 475 fits
    // within 495, the third starts a new row.
    const std::vector<GridItem> items{
        {Size{300, 200}, 30}, {std::nullopt, 0}, {Size{200, 120}, 0}, {Size{800, 100}, 12}};
    const GridLayout layout = GridLayout::forItems(items, metrics, 500, 300);
    // A row takes its tallest image, both insets and, if it has a caption, the tallest caption
    // plus 4: 10 + 200 + 30 + 4 = 244. Row 1 has no caption and so no 4 either, which leaves 130.
    const double row0 = 2 * 5 + 200 + 30 + 4;
    const double row1 = 2 * 5 + 120;
    const double row2 = 2 * 5 + 100 + 12 + 4;
    // Each GridRow holds its top, the inset plus its tallest image (5 + 200 = 205), and the index
    // of its first item. The extra last row carries the bottom edge and the item count, so a row's
    // extent can be read from its successor.
    EXPECT_EQ(
        layout.rows,
        (std::vector<GridRow>{
            {5, 205, 0}, {5 + row0, 125, 2}, {5 + row0 + row1, 105, 3}, {5 + row0 + row1 + row2, 0, 4}}));
    // Cells share the full height of their row. The 800-point image is not shrunk to the view: its
    // cell is 810 wide, in a row of its own.
    EXPECT_EQ(layout.cells, (std::vector<Rect>{{5, 5, 310, row0},
                                               {315, 5, 160, row0},
                                               {5, 5 + row0, 210, row1},
                                               {5, 5 + row0 + row1, 810, row2}}));
    EXPECT_EQ(layout.height, 5 + row0 + row1 + row2 + 5);
}

TEST(GridLayout, NoItemsLeaveOnlyTheSentinelAndTheVisibleHeight) {
    const GridLayout layout = GridLayout::forItems({}, {}, 500, 300);
    EXPECT_EQ(layout.rows, (std::vector<GridRow>{{5, 0, 0}}));
    EXPECT_TRUE(layout.cells.empty());
    // The visible height is the minimum; without items the two margins alone would give 5 + 5 =
    // 10.
    EXPECT_EQ(layout.height, 300);
    EXPECT_EQ(layout.itemAt({10, 10}), std::nullopt);
}

TEST(GridLayout, HitTestingFindsCellsWithTheirBorders) {
    const GridMetrics metrics{.height = 100, .inset = 1};
    const std::vector<GridItem> items{{Size{100, 100}, 0}, {Size{100, 100}, 0}, {Size{100, 50}, 0}};
    // Rows: [5, 107] with cells x 5..107 and 107..209; [107, 159] with a cell 5..107.
    const GridLayout layout = GridLayout::forItems(items, metrics, 230, 100);
    struct Case {
        double x, y;
        std::optional<std::size_t> item;
    };
    // Borders are inclusive, and a shared one belongs to the earlier cell or row: x 107 ends cell
    // 0 and starts cell 1, and gives 0. Margins and the space right of a row's last cell give
    // nothing.
    const Case cases[] = {{50, 50, 0},
                          {107, 50, 0},
                          {150, 5, 1},
                          {209, 107, 1},
                          {210, 50, std::nullopt},
                          {3, 50, std::nullopt},
                          {50, 4, std::nullopt},
                          {50, 108, 2},
                          {150, 130, std::nullopt},
                          {50, 159, 2},
                          {50, 160, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(layout.itemAt({c.x, c.y}), c.item) << c.x << ", " << c.y;
    // Rows by height alone: right of the last cell of a row still counts.
    const std::pair<double, std::optional<std::size_t>> rows[] = {
        {4, std::nullopt}, {5, 0}, {107, 0}, {130, 1}, {159, 1}, {160, std::nullopt}};
    for (const auto& [y, row] : rows)
        EXPECT_EQ(layout.rowAt(y), row) << y;
}

} // namespace
