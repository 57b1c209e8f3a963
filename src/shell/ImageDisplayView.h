#pragma once

#include "platform/core/Image.h"
#include "platform/core/InstanceCounted.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>

// Shows the image its owner's provider gives at each draw, scaled to fit and centred; a bitmap is
// never enlarged. Setting the provider or the colour does not redraw: the owner asks for it.
class ImageDisplayView final : public platform::View, platform::InstanceCounted<ImageDisplayView> {
public:
    using ImageProvider = std::function<std::shared_ptr<const platform::Image>()>;

    using View::View;

    void setImageProvider(ImageProvider provider) { imageProvider = std::move(provider); }
    bool hasImageProvider() const { return bool(imageProvider); }
    // A 1-point frame inside the bounds; none when absent.
    void setFrameColor(std::optional<platform::Color> color) { frameColor = std::move(color); }

    // Where an image of that pixel size is drawn in bounds of that size.
    static platform::Rect imageRect(platform::Size bounds, platform::Size image);

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    ImageProvider imageProvider;
    std::optional<platform::Color> frameColor;
};
