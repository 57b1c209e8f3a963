/*
 * Checks that a named colour stays tied to its name and is resolved against the current appearance
 * whenever its components are read. The fixture registers one test colour with a light and a dark
 * value and sets the process-wide appearance to light around its tests. Those tests switch the
 * appearance, then read components or the pixels of a drawn view again. The equality test reads no
 * components, so it runs without the fixture.
 */
#include "platform/ui/Color.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class AppearanceTest : public testing::Test {
protected:
    void SetUp() override {
        // Runs before each test of the fixture, so the same name is registered repeatedly with the
        // same values: light first, dark second.
        Color::registerNamedColor("test rink", {0.9, 0.9, 0.9, 1}, {0.1, 0.2, 0.3, 1});
        Appearance::setCurrent(Appearance::Name::light);
    }
    // The current appearance is static state, so a test that ends in dark would otherwise hand it
    // to the tests after it.
    void TearDown() override { Appearance::setCurrent(Appearance::Name::light); }
};

} // namespace

TEST_F(AppearanceTest, NamedColorsResolveByTheCurrentAppearance) {
    const Color named = *Color::named("test rink");
    EXPECT_EQ(named.rgba(), (Rgba{0.9, 0.9, 0.9, 1}));
    Appearance::setCurrent(Appearance::Name::dark);
    EXPECT_TRUE(Appearance::isDark());
    // The same colour value follows the switch.
    EXPECT_EQ(named.rgba(), (Rgba{0.1, 0.2, 0.3, 1}));
    // Dark is current here: the alpha of 1 becomes 0.5 and the other components are those of the
    // dark value.
    EXPECT_EQ(named.withAlphaComponent(0.5).rgba(), (Rgba{0.1, 0.2, 0.3, 0.5}));
    EXPECT_EQ(Color::fromWhite(0.4).rgba(), (Rgba{0.4, 0.4, 0.4, 1}));
    EXPECT_FALSE(Color::named("no such colour"));
}

TEST_F(AppearanceTest, SystemColorsHaveALightAndADarkLook) {
    const Color system[] = {Color::labelColor(),         Color::secondaryLabelColor(),
                            Color::textColor(),          Color::windowBackgroundColor(),
                            Color::controlAccentColor(), Color::selectedContentBackgroundColor(),
                            Color::gridColor(),          Color::keyboardFocusIndicatorColor()};
    for (const Color& color : system) {
        SCOPED_TRACE(color.name());
        // The look is passed in, so the comparison does not depend on the current appearance.
        EXPECT_NE(color.rgba(Appearance::Name::light), color.rgba(Appearance::Name::dark));
    }
    // Text is dark on light backgrounds and light on dark ones.
    EXPECT_LT(Color::labelColor().rgba(Appearance::Name::light).red, 0.5);
    EXPECT_GT(Color::labelColor().rgba(Appearance::Name::dark).red, 0.5);
}

TEST_F(AppearanceTest, ViewsDrawNamedColorsInTheAppearanceOfTheMomentTheyDraw) {
    class Filled final : public View {
    public:
        using View::View;
        void drawRect(GraphicsContext& context, const Rect&) override {
            context.setFillColor(*Color::named("test rink"));
            context.fillRect(bounds());
        }
    };
    Filled view({0, 0, 10, 10});
    // 0.9 * 255 is 229.5, which rounds to 230.
    EXPECT_EQ(view.widget()->grab().toImage().pixel(5, 5), qRgb(230, 230, 230));
    Appearance::setCurrent(Appearance::Name::dark);
    // The dark value in bytes: 25.5 rounds to 26, 0.2 gives 51 and 76.5 rounds to 77.
    EXPECT_EQ(view.widget()->grab().toImage().pixel(5, 5), qRgb(26, 51, 77));
}

TEST(ColorTest, EqualityComparesNamesForNamedColors) {
    EXPECT_EQ(Color::labelColor(), Color::labelColor());
    EXPECT_NE(Color::labelColor(), Color::textColor());
    EXPECT_NE(Color::labelColor(), Color::labelColor().withAlphaComponent(0.5));
    // Three components imply an alpha of 1.
    EXPECT_EQ(Color(0.2, 0.3, 0.4), Color(Rgba{0.2, 0.3, 0.4, 1}));
    EXPECT_NE(Color::white(), Color::black());
}
