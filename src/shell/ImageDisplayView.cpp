#include "shell/ImageDisplayView.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>

platform::Rect ImageDisplayView::imageRect(platform::Size bounds, platform::Size image) {
    const double scale = std::min({bounds.width / image.width, bounds.height / image.height, 1.0});
    const double width = std::floor(image.width * scale);
    const double height = std::floor(image.height * scale);
    return {(bounds.width - width) * 0.5, (bounds.height - height) * 0.5, width, height};
}

void ImageDisplayView::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    if (frameColor) {
        context.setFillColor(*frameColor);
        context.frameRect(bounds());
    }
    if (!imageProvider) return;
    const auto image = imageProvider();
    if (!image || !image->isValid()) return;
    context.drawImage(
        *image, imageRect(bounds().size(), {double(image->pixelWidth()), double(image->pixelHeight())}));
}
