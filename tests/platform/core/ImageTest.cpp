/*
 * Decodes encoded bytes into images and looks up built-in images by name, checking sizes and
 * single pixels through the underlying QImage. Bytes that cannot be decoded still give an Image
 * object, one that is invalid and has zero size, so callers must ask isValid. An unknown name
 * gives a null pointer instead.
 */
#include "platform/core/detail/ImageImpl.h"
#include "support/ImageFixture.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <thread>

using platform::Data;
using platform::Image;

namespace {

TEST(ImageTest, DecodesJpegAndPngWithTheirPixelSize) {
    struct Case {
        const char* format;
        int width;
        int height;
    };
    for (const Case& c : {Case{"PNG", 40, 30}, Case{"JPEG", 17, 9}, Case{"PNG", 1, 1}}) {
        // The colour is opaque red in ARGB order.
        const Data bytes = support::encodedImage(c.width, c.height, c.format, 0xFFFF0000);
        // Stops here if the fixture could not encode the format, so that this is not mistaken for
        // a decoding error.
        ASSERT_FALSE(bytes.empty()) << c.format << " cannot be written";
        const Image image(bytes);
        ASSERT_TRUE(image.isValid()) << c.format;
        EXPECT_EQ(image.pixelWidth(), c.width) << c.format;
        EXPECT_EQ(image.pixelHeight(), c.height) << c.format;
        const QColor centre = image.impl().image.pixelColor(c.width / 2, c.height / 2);
        // JPEG is lossy, so the centre pixel only has to be nearly pure red.
        EXPECT_GT(centre.red(), 240) << c.format;
        EXPECT_LT(centre.green(), 16) << c.format;
    }
}

TEST(ImageTest, AnythingButJpegOrPngIsInvalid) {
    const Data png = support::encodedImage(8, 8, "PNG");
    const Data bmp = support::encodedImage(8, 8, "BMP");
    // Without this check an empty BMP would be refused merely for being empty, and the format rule
    // would go untested.
    ASSERT_FALSE(bmp.empty());
    // The 20 bytes of PNG cover the 8-byte signature, the chunk length and type, and the width,
    // and stop before the height.
    const Data cases[] = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        Data(png.begin(), png.begin() + 20), // signature and a torn header
        bmp,                                 // decodable, but not a format we accept
    };
    for (const Data& bytes : cases) {
        const Image image(bytes);
        EXPECT_FALSE(image.isValid()) << bytes.size();
        EXPECT_EQ(image.pixelWidth(), 0);
        EXPECT_EQ(image.pixelHeight(), 0);
    }
}

TEST(ImageTest, DecodesOnAnotherThread) {
    const Data jpeg = support::encodedImage(64, 48, "JPEG");
    std::shared_ptr<const Image> decoded;
    std::thread worker([&] { decoded = std::make_shared<const Image>(jpeg); });
    // The join must come before decoded is read: it makes the worker's write visible here, so no
    // lock is needed.
    worker.join();
    ASSERT_TRUE(decoded->isValid());
    EXPECT_EQ(decoded->pixelWidth(), 64);
    EXPECT_EQ(decoded->pixelHeight(), 48);
}

TEST(ImageTest, EmptyImageIsOneSharedInvalidMarker) {
    const auto& marker = Image::emptyImage();
    ASSERT_NE(marker, nullptr);
    // Compares pointers: each call must return the same object.
    EXPECT_EQ(marker, Image::emptyImage());
    EXPECT_FALSE(marker->isValid());
    const auto undecodable = std::make_shared<const Image>(Data{});
    // An image that failed to decode is also invalid, but it is a different object, so only
    // identity tells the marker from a failure.
    EXPECT_NE(undecodable, marker);
}

} // namespace

TEST(ImageTest, SystemImagesAreDrawnOnceWithTheirShapes) {
    struct Case {
        const char* name;
        QPoint ink;
        QPoint clear;
    };
    // For each image, ink is a point that must be painted and clear one that must stay
    // transparent. The gear is painted at its rim and open in the middle; the triangles are told
    // apart by which side is empty.
    const Case cases[] = {
        {"NSCaution", {16, 15}, {2, 4}},
        {"NSRefreshTemplate", {16, 6}, {16, 16}},
        {"gearshape.fill", {29, 16}, {16, 16}},
        {"NSStopProgressTemplate", {16, 16}, {16, 5}},
        {"NSLeftFacingTriangleTemplate", {12, 16}, {28, 16}},
        {"NSRightFacingTriangleTemplate", {20, 16}, {4, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = platform::Image::named(c.name);
        ASSERT_NE(image, nullptr);
        // A second lookup must return the same object, not a new drawing.
        EXPECT_EQ(platform::Image::named(c.name), image);
        EXPECT_TRUE(image->isValid());
        EXPECT_EQ(image->pixelWidth(), 32);
        const QImage& pixels = image->impl().image;
        EXPECT_GT(pixels.pixelColor(c.ink).alpha(), 200);
        EXPECT_EQ(pixels.pixelColor(c.clear).alpha(), 0);
    }
    EXPECT_EQ(platform::Image::named("NSNoSuchImage"), nullptr);
}
