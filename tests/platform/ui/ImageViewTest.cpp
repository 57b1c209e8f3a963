/*
 * Checks where an image view draws its image by looking for the blue pixels of a plain blue test
 * image. The same rectangle is also asked of the static imageRect, so the drawing and the
 * calculation are held to one result.
 */
#include "platform/ui/ImageView.h"
#include "platform/core/Image.h"
#include "support/ControlWindow.h"
#include "support/ImageFixture.h"

using namespace platform;

namespace {

class ImageViewTest : public support::ControlWindow {
protected:
    std::shared_ptr<ImageView> photo = add(std::make_shared<ImageView>(Rect{10, 10, 300, 200}));

    // The rectangle of the pure blue pixels in the view's picture.
    QRect blue() const {
        // Single pixels are united into one bounding rectangle, which stays null if none is blue.
        const QImage image = picture(*photo);
        QRect found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 255)) found |= QRect(x, y, 1, 1);
        return found;
    }
};

TEST_F(ImageViewTest, AnImageIsCentredAndScaledDownToFitButNeverEnlarged) {
    struct Case {
        int width, height;
        QRect drawn;
    };
    // In the 300 by 200 view, 600 x 300 is halved to 300 x 150, leaving 25 above and below. 400 x
    // 800 is quartered to 100 x 200, leaving 100 on each side.
    for (const Case& c : {Case{100, 50, {100, 75, 100, 50}}, Case{600, 300, {0, 25, 300, 150}},
                          Case{400, 800, {100, 0, 100, 200}}}) {
        photo->setImage(
            std::make_shared<const Image>(support::encodedImage(c.width, c.height, "PNG", 0xFF0000FF)));
        EXPECT_EQ(blue(), c.drawn) << c.width << " x " << c.height;
        EXPECT_EQ(ImageView::imageRect({300, 200}, {double(c.width), double(c.height)}),
                  (Rect{double(c.drawn.x()), double(c.drawn.y()), double(c.drawn.width()),
                        double(c.drawn.height())}));
    }
    photo->setImage(nullptr);
    EXPECT_TRUE(blue().isNull());
}

} // namespace
