/*
 * Wraps a QImage that the constructors allocate even without content, so the other methods use the
 * pointer unchecked.
 */
#include "platform/ui/Image.h"

#include <QImage>

#include <climits>

namespace platform {

Image::Image() : image(std::make_unique<QImage>()) {}
Image::Image(const QImage& image) : image(std::make_unique<QImage>(image)) {}
// Defined here because the header only forward-declares QImage, and unique_ptr needs the complete
// type to delete it.
Image::~Image() = default;

std::shared_ptr<Image> Image::decode(const Data& bytes) {
    QImage decoded;
    // loadFromData is given the length as an int, so larger data is refused before the cast.
    if (bytes.empty() || bytes.size() > std::size_t(INT_MAX)) return nullptr;
    if (!decoded.loadFromData(bytes.data(), int(bytes.size()))) return nullptr;
    return std::make_shared<Image>(decoded);
}

Size Image::size() const {
    return {double(image->width()), double(image->height())};
}
bool Image::isEmpty() const {
    return image->isNull();
}

} // namespace platform
