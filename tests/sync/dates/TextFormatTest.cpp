/*
 * Checks the text helpers for grouped numbers, byte counts, joined parts and joined lines. The
 * tests are independent of each other, and most run a table of inputs with the exact text
 * expected. The rows sit at the edges where the output changes form, such as a new unit, a missing
 * part or a blank line.
 */
#include "sync/dates/TextFormat.h"

#include <gtest/gtest.h>
#include <limits>

TEST(TextFormat, GroupedIntegers) {
    struct Case {
        std::uint64_t value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"},
                          {999, "999"},
                          {1000, "1,000"},
                          {100000, "100,000"},
                          {1234567, "1,234,567"},
                          {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"}})
        EXPECT_EQ(groupedIntegerString(c.value), c.text);
}

TEST(TextFormat, ByteCountsStepUpBeforeTheyShow995) {
    struct Case {
        std::uint64_t count;
        const char* text;
    };
    // The unit is chosen from the count itself, not from the rounded text: 994,999 is below
    // 995,000 and so stays in KB, although one decimal makes it 995.0, while 995,000 becomes 0.995
    // MB and shows as 1.0. GB is the last step, so larger counts just grow.
    for (const Case& c : {Case{0, "0 bytes"},
                          {1, "1 bytes"},
                          {999, "999 bytes"},
                          {1000, "1.0 KB"},
                          {994'999, "995.0 KB"},
                          {995'000, "1.0 MB"},
                          {1'500'000, "1.5 MB"},
                          {994'999'999, "995.0 MB"},
                          {995'000'000, "1.0 GB"},
                          {5'000'000'000'000, "5000.0 GB"}})
        EXPECT_EQ(byteCountString(c.count), c.text) << c.count;
}

TEST(TextFormat, JoinNonEmptyLeavesOutEmptyPartsAndTheirSeparator) {
    using Text = std::optional<std::string_view>;
    struct Case {
        Text first, second, separator;
        const char* joined;
    };
    for (const Case& c : {Case{"a", "", "/", "a"},
                          {"", "b", "/", "b"},
                          {"a", "b", "/", "a/b"},
                          {"a", "b", std::nullopt, "ab"},
                          {"a", "b", "", "ab"},
                          {std::nullopt, "b", "/", "b"},
                          {"a", std::nullopt, "/", "a"},
                          {std::nullopt, std::nullopt, "/", ""},
                          {"", "", "/", ""}})
        EXPECT_EQ(joinNonEmpty(c.first, c.second, c.separator), c.joined)
            << c.first.value_or("(none)") << " " << c.second.value_or("(none)");
}

TEST(TextFormat, AllSpacesMeansOnlyBlanks) {
    EXPECT_TRUE(isAllSpaces(""));
    EXPECT_TRUE(isAllSpaces("   "));
    EXPECT_FALSE(isAllSpaces(" \t "));
    EXPECT_FALSE(isAllSpaces(" a"));
}

TEST(TextFormat, JoinLinesDropsBlankLines) {
    struct Case {
        const char* text;
        const char* joined;
    };
    // A separator follows a non-blank line that ends in a break, so "a\n" gives "a/" but "\na"
    // gives "a". U+0085, U+2028 and U+2029 also break lines. The dash in the last row shares its
    // first two bytes with U+2028 and must survive.
    for (const Case& c : {Case{"a\nb", "a/b"},
                          {"a\n\n\nb", "a/b"},
                          {"a\n", "a/"},
                          {"\na", "a"},
                          {"", ""},
                          {"a", "a"},
                          {"\n\n", ""},
                          {"a\r\nb", "a/b"},
                          {"a\rb\fc\vd", "a/b/c/d"},
                          {"a\xC2\x85"
                           "b",
                           "a/b"},
                          {"a\xE2\x80\xA8"
                           "b\xE2\x80\xA9",
                           "a/b/"},
                          {"\xC3\xA9t\xC3\xA9\n\xE2\x80\x94", "\xC3\xA9t\xC3\xA9/\xE2\x80\x94"}})
        EXPECT_EQ(joinLines(c.text, "/"), c.joined) << c.text;
    // The separator is put in unchanged, even when it is all spaces, and also after the last line
    // because that line ends in a break.
    EXPECT_EQ(joinLines("Learn\nto skate\n", "   "), "Learn   to skate   ");
}
