/*
 * Checks the arithmetic of the rink list: rows 76 points high, the list's height and the logo's
 * place in a row.
 */
#include "mainwindow/RinkListLayout.h"

#include <gtest/gtest.h>

using platform::Rect;

TEST(RinkListLayout, AClickFallsInTheRowItsYRunsThrough) {
    // A row owns its top edge but not its bottom one: 76 is already row 1, and 228 = 3 * 76 is
    // past the last of three.
    const struct {
        double y;
        std::size_t rows;
        std::optional<std::size_t> row;
    } cases[] = {
        {0, 3, 0},
        {75.9, 3, 0},
        {76, 3, 1},
        {227.9, 3, 2},
        {228, 3, std::nullopt},
        {500, 3, std::nullopt},
        {-0.5, 3, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RinkListLayout::rowAt(c.y, c.rows), c.row) << c.y << " of " << c.rows;
}

TEST(RinkListLayout, TheListIsAsHighAsItsRowsAndAtLeastTheVisibleHeight) {
    EXPECT_EQ(RinkListLayout::listHeight(0, 400), 400);
    EXPECT_EQ(RinkListLayout::listHeight(5, 400), 400);
    EXPECT_EQ(RinkListLayout::listHeight(6, 400), 456);
}

TEST(RinkListLayout, ALogoIsScaledDownIntoItsBoxAndNeverUp) {
    // The box is 64 x 64, 8 points in and 6 below the row's top. A 128 x 64 logo halves to 64 x 32
    // and is centred at y = 6 + 16 = 22.
    const struct {
        double rowY, width, height;
        Rect rect;
    } cases[] = {
        {0, 128, 64, {8, 22, 64, 32}},    {76, 128, 64, {8, 98, 64, 32}}, {0, 32, 20, {24, 28, 32, 20}},
        {152, 32, 20, {24, 180, 32, 20}}, {0, 64, 200, {30, 6, 20, 64}},  {0, 100, 33, {8, 27, 64, 21}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RinkListLayout::logoRect(c.rowY, c.width, c.height), c.rect) << c.width << "x" << c.height;
}
