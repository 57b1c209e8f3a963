#include "platform/ui/BezierPath.h"

#include "platform/ui/QtConversions.h"

#include <QPainterPath>

namespace platform {

BezierPath::BezierPath() : path(std::make_unique<QPainterPath>()) {}
BezierPath::BezierPath(const BezierPath& other)
    : path(std::make_unique<QPainterPath>(*other.path)), width(other.width) {}
BezierPath& BezierPath::operator=(const BezierPath& other) {
    *path = *other.path;
    width = other.width;
    return *this;
}
BezierPath::~BezierPath() = default;

BezierPath BezierPath::rect(const Rect& rect) {
    BezierPath result;
    result.path->addRect(toQt(rect));
    return result;
}

BezierPath BezierPath::roundedRect(const Rect& rect, double xRadius, double yRadius) {
    BezierPath result;
    result.path->addRoundedRect(toQt(rect), xRadius, yRadius);
    return result;
}

BezierPath BezierPath::oval(const Rect& rect) {
    BezierPath result;
    result.path->addEllipse(toQt(rect));
    return result;
}

void BezierPath::moveTo(Point point) {
    path->moveTo(toQt(point));
}
void BezierPath::lineTo(Point point) {
    path->lineTo(toQt(point));
}
void BezierPath::closePath() {
    path->closeSubpath();
}
Rect BezierPath::bounds() const {
    return fromQt(path->boundingRect());
}

} // namespace platform
