/*
 * Draws a PDF into memory with Qt's PDF writer and returns its bytes.
 */
#include "support/PdfFixture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace support {

platform::Data pdfWithPages(int pageCount) {
    QByteArray bytes;
    {
        // Leaving this scope ends the painter, then the writer, then the buffer, so the document
        // is finished before its bytes are copied.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        for (int page = 0; page < pageCount; ++page) {
            if (page > 0) writer.newPage();
            painter.fillRect(QRect(100, 100 + 50 * page, 400, 300), Qt::darkBlue);
        }
    }
    return platform::Data(bytes.begin(), bytes.end());
}

} // namespace support
