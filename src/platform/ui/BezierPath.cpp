/*
 * Wraps a Qt path and a stroke width as a value type. The factories add one shape to an empty
 * path, the other calls extend it, and copies own separate paths, so changing one leaves the other
 * alone.
 */
#include "platform/ui/BezierPath.h"

#include "platform/ui/detail/QtConversions.h"

#include "platform/ui/detail/BezierPathImpl.h"

namespace platform {

BezierPath::BezierPath() : pimpl(std::make_unique<Impl>()) {}
BezierPath::BezierPath(const BezierPath& other)
    : pimpl(std::make_unique<Impl>(*other.pimpl)), width(other.width) {}
// Copies into the existing Impl, so a reference obtained from impl() stays valid and
// self-assignment changes nothing.
BezierPath& BezierPath::operator=(const BezierPath& other) {
    *pimpl = *other.pimpl;
    width = other.width;
    return *this;
}
BezierPath::~BezierPath() = default;

BezierPath BezierPath::rect(const Rect& rect) {
    BezierPath result;
    result.pimpl->path.addRect(toQt(rect));
    return result;
}

BezierPath BezierPath::roundedRect(const Rect& rect, double xRadius, double yRadius) {
    BezierPath result;
    result.pimpl->path.addRoundedRect(toQt(rect), xRadius, yRadius);
    return result;
}

BezierPath BezierPath::oval(const Rect& rect) {
    BezierPath result;
    result.pimpl->path.addEllipse(toQt(rect));
    return result;
}

void BezierPath::moveTo(Point point) {
    pimpl->path.moveTo(toQt(point));
}
void BezierPath::lineTo(Point point) {
    pimpl->path.lineTo(toQt(point));
}
void BezierPath::closePath() {
    pimpl->path.closeSubpath();
}
// Bounds the outline alone, without the line width: a stroke 4 wide reaches 2 beyond a straight
// edge.
Rect BezierPath::bounds() const {
    return fromQt(pimpl->path.boundingRect());
}

} // namespace platform
