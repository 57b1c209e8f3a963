/*
 * Defines BezierPath's Impl as one QPainterPath held by value.
 */
#pragma once

#include "platform/ui/BezierPath.h"

#include <QPainterPath>

namespace platform {

struct BezierPath::Impl {
    QPainterPath path;
};

} // namespace platform
