#pragma once

#include "platform/ui/GraphicsContext.h"

#include <QPainter>

namespace platform {

struct GraphicsContext::Impl {
    QPainter& painter;
    YAxis yAxis = YAxis::down;
};

} // namespace platform
