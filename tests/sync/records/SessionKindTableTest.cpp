/*
 * Checks the table of names and colours by session kind: an empty list is filled with the built-in
 * values on first use, while a list that was set is used as it is, even when too short. The
 * setters tell whether anything changed.
 */
#include "sync/records/SessionKindTable.h"

#include <gtest/gtest.h>

TEST(SessionKindTable, AnEmptyTableIsFilledWithTheBuiltInValuesOfAllKinds) {
    SessionKindTable table;
    EXPECT_EQ(table.color(SessionKind::hockeyGame), sessionKindColor(SessionKind::hockeyGame));
    // One lookup fills the colours of all kinds, but the names have their own list and stay empty
    // until a name is asked for.
    EXPECT_EQ(table.colors().size(), 19u);
    EXPECT_TRUE(table.names().empty());
    EXPECT_EQ(table.name(SessionKind::broomball), sessionKindName(SessionKind::broomball));
    EXPECT_EQ(table.names().size(), 19u);
}

TEST(SessionKindTable, AShortTableAnswersEmptyNamesAndLightGreyPastItsEnd) {
    SessionKindTable table;
    // Ten names cover the kinds 0 to 9, so kind 10 is the first without one; the twelve colours
    // end at kind 11.
    EXPECT_TRUE(table.setNames(std::vector<std::string>(10, "n")));
    EXPECT_TRUE(table.setColors(std::vector<platform::Rgba>(12, platform::Rgba{0.1, 0.2, 0.3, 1})));
    EXPECT_EQ(table.name(SessionKind(9)), "n");
    EXPECT_EQ(table.name(SessionKind(10)), "");
    EXPECT_EQ(table.color(SessionKind(11)), (platform::Rgba{0.1, 0.2, 0.3, 1}));
    EXPECT_EQ(table.color(SessionKind(12)), (platform::Rgba{0.8, 0.8, 0.8, 1}));
}

TEST(SessionKindTable, SettersReportOnlyARealChange) {
    SessionKindTable table;
    const std::vector<platform::Rgba> colors{{0.1, 0.2, 0.3, 1}, {0.4, 0.5, 0.6, 1}};
    EXPECT_TRUE(table.setColors(colors));
    EXPECT_FALSE(table.setColors(colors));
    auto changed = colors;
    // A difference in alpha alone is enough to count as a change.
    changed[1].alpha = 0.5;
    EXPECT_TRUE(table.setColors(changed));
    EXPECT_TRUE(table.setNames({"a", "b"}));
    EXPECT_FALSE(table.setNames({"a", "b"}));
    // So is a shorter list whose remaining entry is the same.
    EXPECT_TRUE(table.setNames({"a"}));
}
