/*
 * Keeps a shared image and, on each draw, works out its rectangle anew from the view's bounds, so
 * a resized view needs no stored layout.
 */
#include "platform/ui/ImageView.h"

#include "platform/core/Image.h"
#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ImageView::setImage(std::shared_ptr<const Image> image) {
    // Compares pointers, not pixels.
    if (image == shownImage) return;
    shownImage = std::move(image);
    setNeedsDisplay();
}

// The limit of 1.0 prevents enlarging. Bounds of 100 by 50 and an image of 200 by 200 give scale
// 0.25, so 50 by 50 at (25, 0).
Rect ImageView::imageRect(Size bounds, Size image) {
    const double scale = std::min({bounds.width / image.width, bounds.height / image.height, 1.0});
    const double width = std::floor(image.width * scale);
    const double height = std::floor(image.height * scale);
    return {(bounds.width - width) * 0.5, (bounds.height - height) * 0.5, width, height};
}

void ImageView::drawRect(GraphicsContext& context, const Rect&) {
    if (!shownImage || !shownImage->isValid()) return;
    context.drawImage(*shownImage, imageRect(bounds().size(), {double(shownImage->pixelWidth()),
                                                               double(shownImage->pixelHeight())}));
}

} // namespace platform
