/*
 * Renders an image view at 300 by 300 and reads single pixels back to see where its bitmap landed.
 * The view gets its bitmap from a provider closure, and the test image is one flat colour, so a
 * pixel either equals that colour exactly or lies outside the bitmap. One test compares the
 * computed rectangle with the drawn one, the other changes what the provider returns between two
 * draws.
 */
#include "shell/ImageDisplayView.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"

#include "support/ImageFixture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using platform::Color;
using platform::Rect;

namespace {

constexpr unsigned logoColour = 0xFF2060A0;

QImage render(ImageDisplayView& view) {
    return view.widget()->grab().toImage();
}

bool isLogo(const QImage& image, int x, int y) {
    return image.pixel(x, y) == logoColour;
}

} // namespace

TEST(ImageDisplayViewTest, ABitmapIsScaledDownToFitAndCentredButNeverEnlarged) {
    struct Case {
        int width, height;
        Rect drawn;
    };
    // 600 by 300 is halved to 300 by 150, and the 150 rows left over put its top at 75. 100 by 50
    // already fits, so it is just centred at (300 - 100) / 2 = 100 and (300 - 50) / 2 = 125.
    for (const Case c : {Case{100, 50, {100, 125, 100, 50}}, Case{600, 300, {0, 75, 300, 150}},
                         Case{300, 900, {100, 0, 100, 300}}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ImageDisplayView::imageRect({300, 300}, {double(c.width), double(c.height)}), c.drawn);
        auto image =
            std::make_shared<platform::Image>(support::encodedImage(c.width, c.height, "PNG", logoColour));
        ImageDisplayView view(Rect{0, 0, 300, 300});
        view.setImageProvider([image] { return image; });
        const QImage shown = render(view);
        const int left = int(c.drawn.x), top = int(c.drawn.y);
        const int right = int(c.drawn.maxX()) - 1, bottom = int(c.drawn.maxY()) - 1;
        EXPECT_TRUE(isLogo(shown, left, top));
        EXPECT_TRUE(isLogo(shown, right, bottom));
        // At 0 or 299 there is no neighbour to read, so the first half of the condition keeps
        // pixel() inside the image.
        EXPECT_TRUE(left == 0 || !isLogo(shown, left - 1, top));
        EXPECT_TRUE(top == 0 || !isLogo(shown, left, top - 1));
        EXPECT_TRUE(right == 299 || !isLogo(shown, right + 1, bottom));
        EXPECT_TRUE(bottom == 299 || !isLogo(shown, right, bottom + 1));
    }
}

TEST(ImageDisplayViewTest, TheProviderIsAskedAtEveryDrawAndNoImageLeavesOnlyTheFrame) {
    auto image = std::make_shared<platform::Image>(support::encodedImage(100, 50, "PNG", logoColour));
    std::shared_ptr<const platform::Image> given;
    int asked = 0;
    ImageDisplayView view(Rect{0, 0, 300, 300});
    view.setFrameColor(Color(1, 0, 0));
    // Captured by reference, so assigning given later changes the answer without setting a new
    // provider.
    view.setImageProvider([&] {
        ++asked;
        return given;
    });
    QImage shown = render(view);
    EXPECT_EQ(shown.pixelColor(0, 150), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(299, 150), QColor(255, 0, 0));
    EXPECT_FALSE(isLogo(shown, 150, 150));
    EXPECT_EQ(asked, 1);

    given = image;
    shown = render(view);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(isLogo(shown, 150, 150));
}
