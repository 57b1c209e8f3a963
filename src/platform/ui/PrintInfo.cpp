/*
 * Finds the paper size that new print settings start with and holds the one shared instance,
 * created on first use.
 */
#include "platform/ui/PrintInfo.h"

#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>

namespace platform {

namespace {
Size defaultPaperSize() {
    QPageSize page = QPrinterInfo::defaultPrinter().defaultPageSize();
    // Without a usable default printer, US locales get Letter (612 x 792 points) and others A4
    // (595 x 842).
    if (!page.isValid())
        page = QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                    : QPageSize::A4);
    const QSizeF points = page.size(QPageSize::Point);
    return {points.width(), points.height()};
}
} // namespace

PrintInfo::PrintInfo() : paper(defaultPaperSize()) {}

PrintInfo& PrintInfo::sharedPrintInfo() {
    static PrintInfo shared;
    return shared;
}

} // namespace platform
