/*
 * Draws through a QPainter that it is handed, keeping colours, clip and transform in the painter
 * itself. Fills use its brush and lines its pen, and colours are resolved in the context's
 * appearance when set, not when drawn. Images and text are mirrored upright when the y axis points
 * up, with the change undone by a save and restore around each drawing.
 */
#include "platform/ui/GraphicsContext.h"

#include "platform/core/detail/ImageImpl.h"
#include "platform/ui/detail/BezierPathImpl.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/QtConversions.h"

#include <algorithm>

namespace platform {

// Impl is copied while a QPainter cannot be, so it refers to a painter owned elsewhere, which must
// outlive this context.
GraphicsContext::GraphicsContext(Impl impl) : pimpl(std::make_unique<Impl>(impl)) {
    pimpl->painter.setRenderHint(QPainter::Antialiasing);
    pimpl->painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A new QPainter has no brush; black makes fills visible before a colour is set.
    pimpl->painter.setBrush(Qt::black);
    pimpl->painter.setPen(Qt::black);
}

GraphicsContext::~GraphicsContext() = default;

bool GraphicsContext::isDrawingToScreen() const {
    // A view's paint event paints on its widget, also when the widget is grabbed into a pixmap.
    const QPaintDevice* device = pimpl->painter.device();
    return device && device->devType() == QInternal::Widget;
}

void GraphicsContext::saveGraphicsState() {
    pimpl->painter.save();
}
void GraphicsContext::restoreGraphicsState() {
    pimpl->painter.restore();
}

void GraphicsContext::setColor(const Color& color) {
    setFillColor(color);
    setStrokeColor(color);
}

void GraphicsContext::setFillColor(const Color& color) {
    pimpl->painter.setBrush(toQt(color, pimpl->appearance));
}

void GraphicsContext::setStrokeColor(const Color& color) {
    QPen pen = pimpl->painter.pen();
    pen.setColor(toQt(color, pimpl->appearance));
    pimpl->painter.setPen(pen);
}

void GraphicsContext::fillRect(const Rect& rect) {
    pimpl->painter.fillRect(toQt(rect), pimpl->painter.brush());
}

// Draws inside the rectangle, in the fill colour. A 10 by 4 rectangle with width 3 gets w 3 and h
// 2, so the top and bottom bands already fill it.
void GraphicsContext::frameRect(const Rect& rect, double width) {
    if (rect.isEmpty()) return;
    const double w = std::min(width, rect.width / 2);
    const double h = std::min(width, rect.height / 2);
    const QBrush brush = pimpl->painter.brush();
    pimpl->painter.fillRect(QRectF(rect.x, rect.y, rect.width, h), brush);
    pimpl->painter.fillRect(QRectF(rect.x, rect.maxY() - h, rect.width, h), brush);
    // The sides start below the top band and stop above the bottom one, so a translucent colour is
    // not laid twice at the corners.
    pimpl->painter.fillRect(QRectF(rect.x, rect.y + h, w, rect.height - 2 * h), brush);
    pimpl->painter.fillRect(QRectF(rect.maxX() - w, rect.y + h, w, rect.height - 2 * h), brush);
}

void GraphicsContext::fillPath(const BezierPath& path) {
    pimpl->painter.fillPath(path.impl().path, pimpl->painter.brush());
}

void GraphicsContext::strokePath(const BezierPath& path) {
    QPen pen = pimpl->painter.pen();
    pen.setWidthF(path.lineWidth());
    pimpl->painter.strokePath(path.impl().path, pen);
}

void GraphicsContext::strokeLine(Point from, Point to, double width) {
    QPen pen = pimpl->painter.pen();
    pen.setWidthF(width);
    // Qt's default square cap would run past both ends by half the width.
    pen.setCapStyle(Qt::FlatCap);
    pimpl->painter.save();
    pimpl->painter.setPen(pen);
    pimpl->painter.drawLine(toQt(from), toQt(to));
    pimpl->painter.restore();
}

void GraphicsContext::clipToRect(const Rect& rect) {
    // Intersecting can just narrow the clip; a wider one comes back with restoreGraphicsState().
    pimpl->painter.setClipRect(toQt(rect), Qt::IntersectClip);
}

void GraphicsContext::clipToPath(const BezierPath& path) {
    pimpl->painter.setClipPath(path.impl().path, Qt::IntersectClip);
}

void GraphicsContext::drawImage(const Image& image, const Rect& destination, std::optional<Rect> source,
                                double opacity) {
    if (!image.isValid()) return;
    const QRectF from = source ? toQt(*source) : QRectF(0, 0, image.pixelWidth(), image.pixelHeight());
    pimpl->painter.save();
    uprightIn(destination);
    // Multiplied, so 0.5 within a painter already at 0.5 draws at 0.25.
    pimpl->painter.setOpacity(pimpl->painter.opacity() * opacity);
    pimpl->painter.drawImage(toQt(destination), image.impl().image, from);
    pimpl->painter.restore();
}

void GraphicsContext::drawText(std::string_view text, const Rect& rect, const TextAttributes& attributes,
                               TextDrawingOptions options) {
    pimpl->painter.save();
    uprightIn(rect);
    TextLayout::drawInRect(*this, text, rect, attributes, options);
    pimpl->painter.restore();
}

Appearance::Name GraphicsContext::appearance() const {
    return pimpl->appearance;
}

bool GraphicsContext::isFlipped() const {
    return pimpl->yAxis == YAxis::down;
}

void GraphicsContext::uprightIn(const Rect& rect) {
    if (isFlipped()) return;
    // Maps y to 2 * rect.y + rect.height - y, mirroring about the rectangle's middle: with y 10
    // and height 20, 10 goes to 30 and 30 to 10, so the rectangle stays in place. Callers must
    // save the painter first.
    pimpl->painter.translate(0, 2 * rect.y + rect.height);
    pimpl->painter.scale(1, -1);
}

} // namespace platform
