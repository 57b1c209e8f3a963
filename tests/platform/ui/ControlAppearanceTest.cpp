/*
 * Checks that controls take their look from their own window and not just from the application. A
 * Pane opens a window with its own appearance and grabs pictures of the Qt widgets behind its
 * button and text view. The tests reduce those pictures to lightness values and compare them with
 * wide thresholds, so exact theme colours do not matter. The application itself is set to light
 * before each test, which makes a dark pane the exception that the window has to bring about.
 */
#include "platform/ui/Appearance.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QAbstractButton>
#include <QImage>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// A window of its own appearance with a push button and a text view of label-coloured text.
struct Pane {
    // The window gets its appearance before the controls are added and is shown last, so a pane
    // starts out in its look and needs no later switch.
    explicit Pane(Appearance::Name appearance) {
        window.setAppearance(appearance);
        window.contentView()->addSubview(button);
        window.contentView()->addSubview(text);
        text->setAttributedText(
            AttributedString("Refreshed 2 minutes ago", {Font::boldSystemFont(20), Color::labelColor(), {}}));
        window.makeKeyAndOrderFront();
    }
    QImage buttonPicture() const { return button->widget()->findChild<QAbstractButton*>()->grab().toImage(); }
    QImage textPicture() const {
        // The viewport is the area the text is drawn in, without the browser's frame or scroll
        // bars.
        return text->widget()->findChild<QTextBrowser*>()->viewport()->grab().toImage();
    }

    Window window{{40, 40, 320, 200}};
    std::shared_ptr<Button> button = std::make_shared<Button>(Rect{10, 10, 120, 32}, "", Button::Type::push);
    std::shared_ptr<TextView> text = std::make_shared<TextView>(Rect{10, 60, 300, 100});
};

// The lightness of the ground and of the darkest and lightest pixels of a picture.
struct Tones {
    int ground, darkest, lightest;
};
// Takes the ground from one pixel, 4 in from the right and bottom edges, so the picture must be at
// least 4 pixels each way and have no text in that corner. The extremes start at 255 and 0, so the
// first pixel replaces both.
Tones tones(const QImage& image) {
    Tones result{image.pixelColor(image.width() - 4, image.height() - 4).lightness(), 255, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int l = image.pixelColor(x, y).lightness();
            result.darkest = std::min(result.darkest, l);
            result.lightest = std::max(result.lightest, l);
        }
    return result;
}

class ControlAppearanceTest : public testing::Test {
protected:
    void SetUp() override { Appearance::setCurrent(Appearance::Name::light); }
};

TEST_F(ControlAppearanceTest, ControlsDrawInTheLookOfTheirOwnWindowSideBySide) {
    Pane dark(Appearance::Name::dark);
    // Both panes are open at once, so one shared look could not satisfy the checks on both.
    Pane light(Appearance::Name::light);

    const QImage darkButton = dark.buttonPicture();
    const QImage lightButton = light.buttonPicture();
    // The centre of the 120 by 32 button.
    EXPECT_LT(darkButton.pixelColor(60, 16).lightness(), 110);
    EXPECT_GT(lightButton.pixelColor(60, 16).lightness(), 200);

    // Light text on a dark ground, and dark text on a light one.
    const Tones darkText = tones(dark.textPicture());
    const Tones lightText = tones(light.textPicture());
    EXPECT_LT(darkText.ground, 60);
    EXPECT_GT(darkText.lightest, 200);
    EXPECT_GT(lightText.ground, 230);
    EXPECT_LT(lightText.darkest, 60);
}

TEST_F(ControlAppearanceTest, ATextViewShowsItsColoursAgainWhenItsWindowChangesItsLook) {
    Pane pane(Appearance::Name::dark);
    // Proves the text was drawn light first, so the dark text found below must come from the
    // switch.
    EXPECT_GT(tones(pane.textPicture()).lightest, 200);
    pane.window.setAppearance(Appearance::Name::light);
    const Tones now = tones(pane.textPicture());
    EXPECT_GT(now.ground, 230);
    EXPECT_LT(now.darkest, 60);
    // Back to the application's look, light here.
    pane.window.setAppearance(std::nullopt);
    // Here the ground is a pixel near the button's lower right corner.
    EXPECT_GT(tones(pane.buttonPicture()).ground, 200);
}

} // namespace
