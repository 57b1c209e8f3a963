/*
 * Checks the header strings: singular for exactly one, nothing for an absent album count and a
 * placeholder for an empty title.
 */
#include "mainwindow/PaneHeaderText.h"

#include <gtest/gtest.h>

using namespace PaneHeaderText;

TEST(PaneHeaderText, CountsAndPlacesReadAsTheHeaderShowsThem) {
    EXPECT_EQ(albumCount(std::nullopt), "");
    EXPECT_EQ(albumCount(0), "0 Albums");
    EXPECT_EQ(albumCount(1), "1 Album");
    EXPECT_EQ(albumCount(1234), "1234 Albums");
    EXPECT_EQ(photoCount(0), "0 Photos");
    EXPECT_EQ(photoCount(1), "1 Photo");
    EXPECT_EQ(photoCount(12), "12 Photos");
    // Places are passed as zero-based indexes, so 2 reads as 3.
    EXPECT_EQ(photoPlace(2, 12), "3 of 12");
    EXPECT_EQ(pagePlace(1, 7), "Page 2 of 7");
    EXPECT_EQ(pagePlace(0, 1), "Page 1 of 1");
    EXPECT_EQ(albumTitle(""), "(Untitled Album)");
    EXPECT_EQ(albumTitle("Spring Show"), "Spring Show");
}
