#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

#include <QColor>

#include <cmath>

namespace support {

// A document of horizontal bands, each `bandHeight` points tall, whose red
// component is the band's number: a pixel tells which row of it is shown.
class BandedView final : public platform::View {
public:
    static constexpr double bandHeight = 10;

    using View::View;

    static int bandAt(double y) { return int(std::floor(y / bandHeight)); }
    static int bandOf(const QColor& color) { return color.red(); }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirty) override {
        for (int band = bandAt(dirty.minY()); band * bandHeight < dirty.maxY(); ++band) {
            context.setFillColor(platform::Color((band % 256) / 255.0, 0.5, 0));
            context.fillRect({0, band * bandHeight, frame().width, bandHeight});
        }
    }
};

} // namespace support
