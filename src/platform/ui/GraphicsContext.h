#pragma once

#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <optional>
#include <string_view>

namespace platform {

class Image;

// Drawing into a view (or an image or a page) in points, top-left origin.
// The colours are part of the saved state and are resolved by the appearance
// when they are set.
class GraphicsContext final {
public:
    // Where y runs: down from the top (views), or up from the bottom (the
    // border of a printed page), where text and images still stand upright
    // and are laid out from the top of their rectangles.
    enum class YAxis { down, up };

    // The Qt side (platform/ui/detail/GraphicsContextImpl.h), given by the platform code that paints.
    struct Impl;
    explicit GraphicsContext(Impl impl);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // True when drawing a view for the screen; false for images, pages and PDF files.
    bool isDrawingToScreen() const;

    void saveGraphicsState();
    void restoreGraphicsState();

    // Both the fill and the stroke colour.
    void setColor(const Color& color);
    void setFillColor(const Color& color);
    void setStrokeColor(const Color& color);

    void fillRect(const Rect& rect);
    // A frame of the given width along the inside of the rectangle, in the fill colour.
    void frameRect(const Rect& rect, double width = 1);
    void fillPath(const BezierPath& path);
    // Strokes along the path with its line width, centred on the outline.
    void strokePath(const BezierPath& path);
    void strokeLine(Point from, Point to, double width = 1);

    // Narrows the drawing area until the state is restored.
    void clipToRect(const Rect& rect);
    void clipToPath(const BezierPath& path);

    // Draws the part `source` (the whole image when none) scaled into `destination`.
    void drawImage(const Image& image, const Rect& destination, std::optional<Rect> source = std::nullopt,
                   double opacity = 1);
    void drawText(std::string_view text, const Rect& rect, const TextAttributes& attributes,
                  TextDrawingOptions options);

    bool isFlipped() const;
    // The appearance the colours drawn here resolve by.
    Appearance::Name appearance() const;

    Impl& impl() const { return *pimpl; }

private:
    // With y upwards: flips the painter within the rectangle, so that what is
    // drawn there top-down stands upright.
    void uprightIn(const Rect& rect);

    std::unique_ptr<Impl> pimpl;
};

} // namespace platform
