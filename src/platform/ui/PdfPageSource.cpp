/*
 * Prints PDF pages by rendering each to an image and painting that centred between the margins.
 * The choice of landscape depends on the page alone, and drawPage asks isLandscape again so that
 * its layout matches that answer.
 */
#include "platform/ui/detail/PdfPageSource.h"

#include "platform/core/detail/PdfDocumentImpl.h"
#include "platform/ui/PrintInfo.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// PDF pages can only be rendered to pixels: at this resolution they print sharp.
constexpr double renderDotsPerInch = 300;
} // namespace

int PdfPageSource::pageCount() const {
    return document->pageCount();
}

bool PdfPageSource::isLandscape(int page) const {
    const QSizeF size = document->impl().document.pagePointSize(page);
    return autoRotate && size.width() > size.height();
}

void PdfPageSource::drawPage(QPainter& painter, int page, const PrintInfo& printInfo) {
    const QSizeF pageSize = document->impl().document.pagePointSize(page);
    // An empty size would make the scale below divide by zero.
    if (pageSize.isEmpty()) return;
    Size paper = printInfo.paperSize();
    // Only the paper turns; the margins keep their sides.
    if (isLandscape(page)) std::swap(paper.width, paper.height);
    const QRectF area(printInfo.leftMargin(), printInfo.topMargin(),
                      paper.width - printInfo.leftMargin() - printInfo.rightMargin(),
                      paper.height - printInfo.topMargin() - printInfo.bottomMargin());
    if (area.isEmpty()) return;
    // The smaller ratio fits both ways, and may enlarge a small page. A 612 by 792 page on paper
    // of that size with margins of 72 has 468 by 648 to fill: scale 0.765, placed at about 468 by
    // 605.6.
    const double scale = std::min(area.width() / pageSize.width(), area.height() / pageSize.height());
    const QSizeF placed = pageSize * scale;
    const QRectF target(area.x() + (area.width() - placed.width()) / 2,
                        area.y() + (area.height() - placed.height()) / 2, placed.width(), placed.height());
    // 300 / 72 is about 4.17 pixels a point, so 468 points become 1950 pixels.
    const double pixelsPerPoint = renderDotsPerInch / 72;
    const QSize pixels(int(std::lround(placed.width() * pixelsPerPoint)),
                       int(std::lround(placed.height() * pixelsPerPoint)));
    painter.drawImage(target, document->impl().document.render(page, pixels));
}

} // namespace platform
