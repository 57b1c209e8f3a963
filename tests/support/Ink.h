#pragma once

#include <QImage>
#include <QRect>

namespace support {

// Whether the pixel is dark: text or lines drawn on a light ground.
inline bool isInk(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).lightness() < 200;
}

// The smallest rectangle holding every dark pixel of the image.
inline QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace support
