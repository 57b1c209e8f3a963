#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "shell/BoxDelegate.h"

#include <memory>
#include <optional>

// A plain box: an optional fill and an optional frame just inside its bounds. Its mouse-downs go
// to its delegate, or on up the responder chain without one.
class BoxView final : public platform::View, platform::InstanceCounted<BoxView> {
public:
    using View::View;

    const std::optional<platform::Color>& bgColor() const { return fill; }
    // Both redraw the box only when the colour changes.
    void setBgColor(std::optional<platform::Color> color) { setColor(fill, std::move(color)); }
    const std::optional<platform::Color>& frameColor() const { return border; }
    void setFrameColor(std::optional<platform::Color> color) { setColor(border, std::move(color)); }

    // Up to 1 the frame is 1 point wide.
    double lineWidth() const { return width; }
    void setLineWidth(double lineWidth) { width = lineWidth; }
    bool allowFirstResponder() const { return acceptsFirstResponder(); }
    void setAllowFirstResponder(bool allow) { setAcceptsFirstResponder(allow); }
    const std::weak_ptr<BoxDelegate>& delegate() const { return boxDelegate; }
    void setDelegate(std::weak_ptr<BoxDelegate> delegate) { boxDelegate = std::move(delegate); }

    void mouseDown(const platform::Event& event) override;
    void rightMouseDown(const platform::Event& event) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    void setColor(std::optional<platform::Color>& field, std::optional<platform::Color> color);
    void drawFrame(platform::GraphicsContext& context, const platform::Rect& dirtyRect);

    std::optional<platform::Color> fill;
    std::optional<platform::Color> border;
    double width = 0;
    std::weak_ptr<BoxDelegate> boxDelegate;
};
