#pragma once

#include "platform/core/Data.h"
#include "platform/ui/Size.h"

#include <memory>

class QImage;

namespace platform {

// A bitmap image, one pixel per point. A default image has no content: image
// caches keep one to mark an image as requested but not yet there.
class Image final {
public:
    Image();
    explicit Image(const QImage& image);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Decodes PNG or JPEG bytes; none when they are not a readable image.
    static std::shared_ptr<Image> decode(const Data& bytes);

    // The size in pixels; zero for an image without content.
    Size size() const;
    bool isEmpty() const;

    const QImage& qtImage() const { return *image; }

private:
    std::unique_ptr<QImage> image;
};

} // namespace platform
