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

// How many pixels of the 24 rows around the row are marked (red under 0.8): a centred one-line
// message of a view whose ground is light.
inline int markedPixelsAroundRow(const QImage& image, int row) {
    int count = 0;
    for (int y = row - 12; y < row + 12; ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).redF() < 0.8;
    return count;
}

} // namespace support
