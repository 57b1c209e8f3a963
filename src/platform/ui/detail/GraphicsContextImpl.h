#pragma once

#include "platform/ui/GraphicsContext.h"

#include <QPainter>

namespace platform {

struct GraphicsContext::Impl {
    QPainter& painter;
};

} // namespace platform
