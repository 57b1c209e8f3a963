/*
 * Checks the shell's shared colours, paragraph styles and text attributes against fixed values.
 * Colours are compared by name and by their look in a given appearance, then through the current
 * appearance. That appearance is static state, so the fixture prepares it before a test and puts
 * light back afterwards.
 */
#include "shell/SharedStyles.h"

#include "platform/ui/Appearance.h"

#include <gtest/gtest.h>

using platform::Appearance;
using platform::Color;
using platform::Rgba;
using platform::TextAlignment;

namespace {

class SharedStylesTest : public testing::Test {
protected:
    void SetUp() override { setUpAppearance(); }
    // Runs even when a test fails while dark is set, so the next test does not inherit the dark
    // appearance.
    void TearDown() override { Appearance::setCurrent(Appearance::Name::light); }
};

} // namespace

TEST_F(SharedStylesTest, TheColoursAreNamedColoursWithTheirLightAndDarkLooks) {
    // The name serves twice: as the name the colour must report and as the key it is looked up by.
    struct Case {
        const char* name;
        const Color& color;
        Rgba light;
    };
    const Case cases[] = {
        {"schedule background", scheduleBackgroundColor(), {0.9, 0.9, 0.9, 1}},
        {"today background", todayBackgroundColor(), {1, 1, 1, 1}},
        {"past blend", pastBlendColor(), {1, 1, 1, 0.35}},
        {"blue text", blueTextColor(), {0, 0, 0.9, 1}},
        {"red text", redTextColor(), {0.9, 0, 0, 1}},
        {"content background", contentBackgroundColor(), {0.94, 0.94, 0.94, 1}},
        {"content background 2", contentBackground2Color(), {1, 1, 1, 1}},
        {"content border", contentBorderColor(), {0.6, 0.6, 0.6, 1}},
        {"inactive selected content fill", inactiveSelectedContentFillColor(), {0.6, 0.6, 0.6, 0.8}},
        {"inactive selected content frame", inactiveSelectedContentFrameColor(), {0.35, 0.35, 0.35, 0.8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color.name(), c.name);
        // Names the appearance outright, so the result does not depend on the current one.
        EXPECT_EQ(c.color.rgba(Appearance::Name::light), c.light);
        // Asks only for a difference: a dark look equal to the light one fails, but the dark
        // numbers are not fixed here.
        EXPECT_NE(c.color.rgba(Appearance::Name::dark), c.light);
        // The lookup by name must lead to a colour with the same dark look, so the name is more
        // than a label.
        EXPECT_EQ(Color::named(c.name)->rgba(Appearance::Name::dark), c.color.rgba(Appearance::Name::dark));
    }
    // This one has to equal the platform's own selection colour, so it has no numbers in the
    // table.
    EXPECT_EQ(selectedContentColor(), Color::selectedContentBackgroundColor());
    EXPECT_EQ(grayTextColor().rgba(), (Rgba{0.4, 0.4, 0.4, 1}));
}

TEST_F(SharedStylesTest, TheDarkAppearanceIsReportedAndFollowedByTheColours) {
    Appearance::setCurrent(Appearance::Name::dark);
    EXPECT_TRUE(isDarkAppearance());
    // Without an argument rgba() gives the look of the current appearance, here dark.
    EXPECT_EQ(scheduleBackgroundColor().rgba(), scheduleBackgroundColor().rgba(Appearance::Name::dark));
    // Switching back shows that the answer follows the appearance and is not kept from the first
    // call.
    Appearance::setCurrent(Appearance::Name::light);
    EXPECT_FALSE(isDarkAppearance());
}

TEST_F(SharedStylesTest, ParagraphStylesAreSetAndSharedByTheTextAttributes) {
    struct Case {
        const char* name;
        const std::shared_ptr<platform::ParagraphStyle>& style;
        TextAlignment alignment;
        double spacing;
    };
    const Case cases[] = {
        {"left", leftParagraphStyle(), TextAlignment::left, 0},
        {"right", rightParagraphStyle(), TextAlignment::right, 0},
        {"centered", centeredParagraphStyle(), TextAlignment::center, 0},
        {"left spacing 6", leftSpacing6ParagraphStyle(), TextAlignment::left, 6},
        {"left spacing 3", leftSpacing3ParagraphStyle(), TextAlignment::left, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style->alignment, c.alignment);
        EXPECT_EQ(c.style->paragraphSpacing, c.spacing);
    }
    // Shared pointers compare by address, so the attributes must hold the very same style object
    // and not just one with equal settings.
    EXPECT_EQ(centeredSecondaryTextAttributes().paragraphStyle, centeredParagraphStyle());
    EXPECT_EQ(centeredSecondaryTextAttributes().font.pointSize(), 16);
    EXPECT_EQ(centeredSecondaryTextAttributes().foregroundColor, Color::secondaryLabelColor());
    EXPECT_EQ(reportLineAttributes().paragraphStyle, leftParagraphStyle());
    EXPECT_EQ(reportLineAttributes().font.pointSize(), 13);
    EXPECT_EQ(reportHeadingAttributes().font, platform::Font::systemFont(12));
}
