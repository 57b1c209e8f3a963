#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// The red line that marks the current minute across a schedule view's column, between two
// arrowheads that stand outside the line's ends. Made only from its line; a view moves it with
// setLine.
class TimeMarkerView final : public platform::View, platform::InstanceCounted<TimeMarkerView> {
public:
    static constexpr double defaultLineWidth = 5;
    static constexpr double defaultMarkerWidth = 13;
    static constexpr double defaultMarkerHeight = 18;
    static platform::Color defaultColor() { return platform::Color(1, 0, 0, 0.7); }

    // A line from (x, y) of the superview, `width` long.
    TimeMarkerView(double x, double y, double width);
    TimeMarkerView(const platform::Color& color, double x, double y, double width, double lineWidth,
                   double markerWidth, double markerHeight);

    // The frame that puts the line from (x, y) to (x + width, y) with the arrowheads outside it.
    static platform::Rect frameForLine(double x, double y, double width, double markerWidth,
                                       double markerHeight);
    // Moves the line (with this marker's own sizes).
    void setLine(double x, double y, double width);

    const platform::Color color;
    const double width;
    const double lineWidth;
    const double markerWidth;
    const double markerHeight;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
};
