/*
 * Paints sample images with QPainter and returns them as encoded bytes. Photos, previews and logos
 * are drawn into a QImage and go through one encoding helper, while PDFs are drawn page by page
 * into a memory buffer. Previews and PDFs share one page-drawing routine, so a preview looks like
 * the first page of its document. The pictures depend only on the arguments and the fonts at hand,
 * with no random input.
 */
#include "publisher/MediaRenderer.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Takes the length from size(), so zero bytes inside a PNG, JPEG or PDF do not cut the data short.
platform::Data bytesOf(const QByteArray& bytes) {
    return platform::Data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size());
}

// A quality of -1 means Qt's default for the format. A failed save gives empty data, which
// ServerFolder::writeMedia turns into an error.
platform::Data encoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) return {};
    return bytesOf(bytes);
}

QFont font(int pixelSize, bool bold) {
    QFont font;
    // QFont accepts only pixel sizes above 0, and a tiny image can scale a font down to 0.
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}

QColor qColor(const platform::Rgba& color) {
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

// A page's look in miniature: the title, then grey bars for the lines of text.
void drawPage(QPainter& painter, const QRectF& page, const DocumentDescription& document, int pageNumber) {
    // Every length is a multiple of this unit, so the layout scales with the page width. A Letter
    // page 612 wide has a unit of 15.3 and a title 36 pixels high.
    const double unit = page.width() / 40;
    painter.fillRect(page, Qt::white);
    painter.setPen(QColor(40, 40, 40));
    painter.setFont(font(int(unit * 2.4), true));
    const QRectF titleBox(page.left() + unit * 3, page.top() + unit * 3, page.width() - unit * 6, unit * 6);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(document.title));
    painter.setFont(font(int(unit * 1.3), false));
    const QRectF descrBox(titleBox.left(), titleBox.bottom() + unit, titleBox.width(), unit * 4);
    painter.drawText(descrBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(document.descr));
    for (int line = 0; line < 18; ++line) {
        const double y = descrBox.bottom() + unit * (2 + line * 2.2);
        // Keeps the bars clear of the page number. On a 612 by 792 page they start at 244.8 and
        // step by 33.66; the limit is 700.2, so 14 of the 18 are drawn.
        if (y > page.bottom() - unit * 6) break;
        // The remainder of 0 to 9 varies the length between 0.55 and 0.955 of the text width. On
        // page 1 the first bar gets 0.595 and the second 0.91; page 2 starts with 0.64.
        const double length =
            titleBox.width() * (0.55 + 0.45 * double((line * 37 + pageNumber * 11) % 10) / 10);
        painter.fillRect(QRectF(titleBox.left(), y, length, unit * 0.9), QColor(190, 190, 190));
    }
    painter.setFont(font(int(unit * 1.1), false));
    painter.drawText(QRectF(page.left(), page.bottom() - unit * 4, page.width(), unit * 2), Qt::AlignCenter,
                     QStringLiteral("Page %1 of %2").arg(pageNumber).arg(document.pageCount));
}

} // namespace

platform::Data MediaRenderer::photo(std::int64_t photoID, const std::string& title, PixelSize size) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Neighbouring ids lie 47 degrees apart on the colour wheel, so their photos are easy to tell
    // apart. Id 10 gives 470 % 360 = 110, and the gradient ends at hue 170.
    const int hue = int((photoID * 47) % 360);
    QLinearGradient gradient(0, 0, size.width, size.height);
    gradient.setColorAt(0, QColor::fromHsv(hue, 150, 235));
    gradient.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 200, 110));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    // Five translucent circles rise from left to right, their radius growing from 0.12 to 0.32 of
    // the height.
    for (int i = 0; i < 5; ++i) {
        const double radius = size.height * (0.12 + 0.05 * i);
        painter.drawEllipse(QPointF(size.width * (0.15 + 0.18 * i), size.height * (0.7 - 0.08 * i)), radius,
                            radius);
    }
    const QRectF textBox(size.width * 0.06, 0, size.width * 0.88, size.height);
    painter.setFont(font(size.height / 9, true));
    painter.setPen(QColor(0, 0, 0, 110));
    // The dark copy is a shadow and must be drawn before the white text. Its offset is at least
    // one pixel, so it still shows on small photos.
    painter.drawText(textBox.translated(std::max(1, size.height / 150), std::max(1, size.height / 150)),
                     Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(title));
    painter.setPen(Qt::white);
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(title));
    // Painting ends before the pixels are read for encoding.
    painter.end();
    return encoded(image, "JPG", 85);
}

platform::Data MediaRenderer::documentPreview(const DocumentDescription& document, PixelSize size) {
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    image.fill(QColor(225, 225, 225));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of one pixel leaves the grey fill visible as a border around the white page.
    drawPage(painter, QRectF(1, 1, size.width - 2, size.height - 2), document, 1);
    painter.end();
    return encoded(image, "PNG", -1);
}

platform::Data MediaRenderer::document(const DocumentDescription& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: leaving it destroys the painter and then the writer, which
        // completes the PDF before `bytes` is read.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At 72 dots per inch one drawing unit is one point.
        writer.setResolution(72);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator(QStringLiteral("glissara-publish"));
        QPainter painter(&writer);
        if (!painter.isActive()) return {};
        const QRectF page(0, 0, writer.width(), writer.height());
        for (int number = 1; number <= document.pageCount; ++number) {
            // The writer starts with its first page open, so three pages need only two calls.
            if (number > 1) writer.newPage();
            drawPage(painter, page, document, number);
        }
    }
    return bytesOf(bytes);
}

platform::Data MediaRenderer::logo(const LogoDescription& logo) {
    QImage image(logo.size.width, logo.size.height, QImage::Format_ARGB32);
    // The area outside the rounded corners stays clear, which needs the alpha channel of ARGB32.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(image.rect());
    const double corner = std::min(box.width(), box.height()) * 0.18;
    painter.setPen(Qt::NoPen);
    painter.setBrush(qColor(logo.color));
    // The inset of one pixel leaves room for the smoothed edge.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), corner, corner);
    painter.setPen(qColor(logo.textColor));
    painter.setFont(font(int(box.height() * 0.42), true));
    painter.drawText(box, Qt::AlignCenter, QString::fromStdString(logo.text));
    painter.end();
    return encoded(image, "PNG", -1);
}
