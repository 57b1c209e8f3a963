#pragma once

#include "platform/ui/GraphicsContext.h"

#include <QPainter>

namespace platform {

struct GraphicsContext::Impl {
    QPainter& painter;
    YAxis yAxis = YAxis::down;
    // What its named colours resolve by: in a view, its window's appearance.
    Appearance::Name appearance = Appearance::current();
};

} // namespace platform
