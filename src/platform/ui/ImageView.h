#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

class Image;

// Shows one image centred and scaled down to fit, keeping its proportions; it is never enlarged.
class ImageView final : public View {
public:
    using View::View;

    const std::shared_ptr<const Image>& image() const { return shownImage; }
    // None leaves the view empty; a different image redraws it.
    void setImage(std::shared_ptr<const Image> image);

    // Where an image of that pixel size (a pixel a point) is drawn in bounds of that size.
    static Rect imageRect(Size bounds, Size image);

    void drawRect(GraphicsContext& context, const Rect& dirtyRect) override;

private:
    std::shared_ptr<const Image> shownImage;
};

} // namespace platform
