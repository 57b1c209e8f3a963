#pragma once

#include "platform/ui/Rect.h"

#include <memory>

namespace platform {

// An outline to fill or stroke: rectangles, rounded rectangles, ovals and
// polylines, with the width its stroke is drawn with.
class BezierPath final {
public:
    BezierPath();
    BezierPath(const BezierPath& other);
    BezierPath& operator=(const BezierPath& other);
    ~BezierPath();

    static BezierPath rect(const Rect& rect);
    static BezierPath roundedRect(const Rect& rect, double xRadius, double yRadius);
    static BezierPath oval(const Rect& rect);

    void moveTo(Point point);
    void lineTo(Point point);
    void closePath();

    double lineWidth() const { return width; }
    void setLineWidth(double lineWidth) { width = lineWidth; }
    Rect bounds() const;

    // The Qt side, for the drawing code of the platform layer (platform/ui/detail/BezierPathImpl.h).
    struct Impl;
    const Impl& impl() const { return *pimpl; }

private:
    std::unique_ptr<Impl> pimpl;
    double width = 1;
};

} // namespace platform
