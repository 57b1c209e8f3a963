/*
 * Draws the optional frame first, then the provider's current image over it.
 */
#include "shell/ImageDisplayView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"

platform::Rect ImageDisplayView::imageRect(platform::Size bounds, platform::Size image) {
    // Uses the image view's own geometry, so both place an image alike.
    return platform::ImageView::imageRect(bounds, image);
}

void ImageDisplayView::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    if (frameColor) {
        context.setFillColor(*frameColor);
        context.frameRect(bounds());
    }
    // Without a usable image the frame, already drawn, still shows.
    if (!imageProvider) return;
    const auto image = imageProvider();
    if (!image || !image->isValid()) return;
    context.drawImage(
        *image, imageRect(bounds().size(), {double(image->pixelWidth()), double(image->pixelHeight())}));
}
