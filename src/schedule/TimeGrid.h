#pragma once

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextAttributes.h"
#include "schedule/TimeAxis.h"

// Draws the grid of a schedule's time axis over the column area from xL to xR: at every step from
// startOfDay to endOfDay a tick left of xL and right of xR, the time's label right-aligned 10
// points left of xL and, on screen, a faint line across the columns.
struct TimeGrid {
    const TimeAxis& axis;
    double xL;
    double xR;
    int step;
    bool fullWidthLines;
    const platform::TextAttributes& labelAttributes;

    void draw(platform::GraphicsContext& context) const;
};
