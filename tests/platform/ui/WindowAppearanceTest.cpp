/*
 * Draws the same named colour in windows of different appearances and through bare contexts, then
 * compares pixels with the light or dark variant. A swatch notes the appearance it was drawn in,
 * so the tests can check the context as well as the colours. The application's current appearance
 * is shared by all tests here, so the fixture sets it to light before and after each one.
 */
#include "platform/ui/Appearance.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace platform;

namespace {

// Left half: a named colour; right half: grey chosen by asking the appearance
// while drawing, as drawing code of the windows does.
class Swatch final : public View {
public:
    using View::View;
    // Uses both ways of reaching the appearance, the context and the static query. They must agree
    // during drawing, even if the application's look differs from the window's.
    void drawRect(GraphicsContext& context, const Rect&) override {
        drawnIn = context.appearance();
        // The lookup is dereferenced unchecked, so the colour must have been registered before,
        // which the fixture's SetUp does.
        context.setFillColor(*Color::named("test ice"));
        context.fillRect({0, 0, 10, 10});
        context.setFillColor(Appearance::isDark() ? Color::black() : Color::white());
        context.fillRect({10, 0, 10, 10});
    }
    // Empty until the first drawing, so a swatch that was never drawn compares unequal to either
    // appearance.
    std::optional<Appearance::Name> drawnIn;
};

class WindowAppearanceTest : public testing::Test {
protected:
    void SetUp() override {
        // The first set is for light, the second for dark. In 8-bit channels they are 0.8 * 255 =
        // 204, 0.9 * 255 = 229.5, rounded to 230, and 255; and 0, 51, 102.
        Color::registerNamedColor("test ice", {0.8, 0.9, 1.0, 1}, {0.0, 0.2, 0.4, 1});
        Appearance::setCurrent(Appearance::Name::light);
    }
    void TearDown() override { Appearance::setCurrent(Appearance::Name::light); }

    // A window of its own appearance holding one swatch.
    std::shared_ptr<Swatch> swatchIn(Window& window, std::optional<Appearance::Name> appearance) {
        auto swatch = std::make_shared<Swatch>(Rect{0, 0, 20, 10});
        window.setContentView(swatch);
        // An empty value leaves the window without an appearance of its own.
        window.setAppearance(appearance);
        return swatch;
    }
};

QImage grabbed(const View& view) {
    return view.widget()->grab().toImage();
}

} // namespace

// Three windows are compared: one fixed to light, one fixed to dark and one with no appearance of
// its own. Pixel (5, 5) lies in the half with the named colour, and (15, 5) in the half chosen by
// the static query.
TEST_F(WindowAppearanceTest, TwoWindowsDrawANamedColorEachInItsOwnAppearance) {
    Window light({0, 0, 20, 10}, WindowStyle::borderless);
    Window dark({0, 0, 20, 10}, WindowStyle::borderless);
    Window following({0, 0, 20, 10}, WindowStyle::borderless);
    const auto lightSwatch = swatchIn(light, Appearance::Name::light);
    const auto darkSwatch = swatchIn(dark, Appearance::Name::dark);
    const auto followingSwatch = swatchIn(following, std::nullopt);
    // Changed after the windows are set up, so the light window must hold out against it and the
    // following one must pick it up.
    Appearance::setCurrent(Appearance::Name::dark);

    const QImage lightImage = grabbed(*lightSwatch);
    const QImage darkImage = grabbed(*darkSwatch);
    EXPECT_EQ(lightImage.pixel(5, 5), qRgb(204, 230, 255));
    EXPECT_EQ(lightImage.pixel(15, 5), qRgb(255, 255, 255));
    EXPECT_EQ(darkImage.pixel(5, 5), qRgb(0, 51, 102));
    EXPECT_EQ(darkImage.pixel(15, 5), qRgb(0, 0, 0));
    EXPECT_EQ(lightSwatch->drawnIn, Appearance::Name::light);
    EXPECT_EQ(darkSwatch->drawnIn, Appearance::Name::dark);
    // A window without a look of its own follows the application's.
    EXPECT_EQ(grabbed(*followingSwatch).pixel(5, 5), qRgb(0, 51, 102));
    EXPECT_EQ(following.effectiveAppearance(), Appearance::Name::dark);
    // Outside any drawing the application's look holds again.
    EXPECT_TRUE(Appearance::isDark());
}

// The attributes are built once, before either drawing, so the colour must keep both variants
// until the context decides. The application stays light throughout, so the dark round can succeed
// just through the context's own appearance.
TEST_F(WindowAppearanceTest, TextColorsResolveByTheContextsAppearance) {
    TextAttributes attributes;
    attributes.font = Font::systemFont(30);
    attributes.foregroundColor = *Color::named("test ice");
    for (const auto appearance : {Appearance::Name::light, Appearance::Name::dark}) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        // Grey matches neither variant, so a glyph that misses the probed pixel cannot pass for a
        // right colour.
        image.fill(Qt::gray);
        QPainter painter(&image);
        GraphicsContext context({painter, GraphicsContext::YAxis::down, appearance});
        // The character is a full block, so a pixel well inside it has the plain text colour
        // without softened edges.
        TextLayout::drawAtPoint(context, "\u2588", {0, 0}, attributes);
        // Ends the painting before the image is read.
        painter.end();
        const QColor expected =
            appearance == Appearance::Name::dark ? QColor(0, 51, 102) : QColor(204, 230, 255);
        EXPECT_EQ(image.pixelColor(12, 20), expected) << int(appearance);
    }
}
