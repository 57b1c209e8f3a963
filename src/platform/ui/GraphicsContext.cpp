#include "platform/ui/GraphicsContext.h"

#include "platform/core/Image.h"
#include "platform/ui/QtConversions.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace platform {

GraphicsContext::GraphicsContext(QPainter& painter) : qtPainter(painter) {
    qtPainter.setRenderHint(QPainter::Antialiasing);
    qtPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    qtPainter.setBrush(Qt::black);
    qtPainter.setPen(Qt::black);
}

bool GraphicsContext::isDrawingToScreen() const {
    // A view's paint event paints on its widget, also when the widget is grabbed into a pixmap.
    const QPaintDevice* device = qtPainter.device();
    return device && device->devType() == QInternal::Widget;
}

void GraphicsContext::saveGraphicsState() {
    qtPainter.save();
}
void GraphicsContext::restoreGraphicsState() {
    qtPainter.restore();
}

void GraphicsContext::setColor(const Color& color) {
    setFillColor(color);
    setStrokeColor(color);
}

void GraphicsContext::setFillColor(const Color& color) {
    qtPainter.setBrush(toQt(color));
}

void GraphicsContext::setStrokeColor(const Color& color) {
    QPen pen = qtPainter.pen();
    pen.setColor(toQt(color));
    qtPainter.setPen(pen);
}

void GraphicsContext::fillRect(const Rect& rect) {
    qtPainter.fillRect(toQt(rect), qtPainter.brush());
}

void GraphicsContext::frameRect(const Rect& rect, double width) {
    if (rect.isEmpty()) return;
    const double w = std::min(width, rect.width / 2);
    const double h = std::min(width, rect.height / 2);
    const QBrush brush = qtPainter.brush();
    qtPainter.fillRect(QRectF(rect.x, rect.y, rect.width, h), brush);
    qtPainter.fillRect(QRectF(rect.x, rect.maxY() - h, rect.width, h), brush);
    qtPainter.fillRect(QRectF(rect.x, rect.y + h, w, rect.height - 2 * h), brush);
    qtPainter.fillRect(QRectF(rect.maxX() - w, rect.y + h, w, rect.height - 2 * h), brush);
}

void GraphicsContext::fillPath(const BezierPath& path) {
    qtPainter.fillPath(path.qtPath(), qtPainter.brush());
}

void GraphicsContext::strokePath(const BezierPath& path) {
    QPen pen = qtPainter.pen();
    pen.setWidthF(path.lineWidth());
    qtPainter.strokePath(path.qtPath(), pen);
}

void GraphicsContext::strokeLine(Point from, Point to, double width) {
    QPen pen = qtPainter.pen();
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    qtPainter.save();
    qtPainter.setPen(pen);
    qtPainter.drawLine(toQt(from), toQt(to));
    qtPainter.restore();
}

void GraphicsContext::clipToRect(const Rect& rect) {
    qtPainter.setClipRect(toQt(rect), Qt::IntersectClip);
}

void GraphicsContext::clipToPath(const BezierPath& path) {
    qtPainter.setClipPath(path.qtPath(), Qt::IntersectClip);
}

void GraphicsContext::drawImage(const Image& image, const Rect& destination, std::optional<Rect> source,
                                double opacity) {
    if (!image.isValid()) return;
    const QRectF from = source ? toQt(*source) : QRectF(0, 0, image.pixelWidth(), image.pixelHeight());
    qtPainter.save();
    qtPainter.setOpacity(qtPainter.opacity() * opacity);
    qtPainter.drawImage(toQt(destination), image.qimage(), from);
    qtPainter.restore();
}

void GraphicsContext::drawText(std::string_view text, const Rect& rect, const TextAttributes& attributes,
                               TextDrawingOptions options) {
    TextLayout::drawInRect(*this, text, rect, attributes, options);
}

} // namespace platform
