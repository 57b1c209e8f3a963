/*
 * Encodes an image of one colour in memory; empty data means that saving failed.
 */
#include "support/ImageFixture.h"

#include <QBuffer>
#include <QImage>

namespace support {

platform::Data encodedImage(int width, int height, const char* format, unsigned argb) {
    QImage image(width, height, QImage::Format_ARGB32);
    // fromRgba keeps the alpha byte, which QColor's QRgb constructor ignores.
    image.fill(QColor::fromRgba(argb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) return {};
    return platform::Data(bytes.begin(), bytes.end());
}

} // namespace support
