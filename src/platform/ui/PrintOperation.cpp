/*
 * Runs a print job from the dialog, or from a responder standing in for it, to the drawn pages.
 * Both routes settle the printer's output first and then call print, which lays out and draws each
 * page of the source with the job's own settings. The pending callback holds a shared pointer to
 * the job, so a caller may drop its own once the run has started. The responder and the current
 * job are shared by all operations.
 */
#include "platform/ui/PrintOperation.h"

#include "platform/core/MainThread.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/PageSource.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ViewPageSource.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

PrintOperation::DialogResponder& dialogResponder() {
    static PrintOperation::DialogResponder responder;
    return responder;
}

PrintOperation* current = nullptr;

// The size stays in portrait form and the orientation turns it: 612 x 792 paper in landscape gives
// a page 792 wide. ExactMatch keeps Qt from replacing a custom size with a standard one close to
// it.
QPageLayout pageLayout(Size paper, bool landscape) {
    const QPageSize size(QSizeF(paper.width, paper.height), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
}

// Reads the page size without its orientation, the form that pageLayout expects.
Size paperOf(const QPrinter& printer) {
    const QSizeF points = printer.pageLayout().pageSize().size(QPageSize::Point);
    return {points.width(), points.height()};
}

// The pages go onto the whole paper, from its top-left corner, in points.
void printPages(QPrinter& printer, PageSource& pages, const PrintInfo& info) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(info.paperSize(), pages.isLandscape(0)));
    QPainter painter;
    if (!painter.begin(&printer)) return;
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0) {
            // Set before newPage, since a changed layout applies from the next page started; this
            // lets portrait and landscape pages mix in one job.
            printer.setPageLayout(pageLayout(info.paperSize(), pages.isLandscape(page)));
            printer.newPage();
        }
        painter.save();
        // Turns points into device pixels: at 1200 dpi the factor is 16.67, so a 72-point margin
        // becomes 1200 pixels. The save and restore around it keep the factor from multiplying
        // from page to page.
        const double scale = printer.resolution() / 72.0;
        painter.scale(scale, scale);
        pages.drawPage(painter, page, info);
        painter.restore();
    }
    painter.end();
}

} // namespace

struct PrintOperation::Printer {
    QPrinter printer{QPrinter::HighResolution};
};

void PrintOperation::setDialogResponder(DialogResponder responder) {
    dialogResponder() = std::move(responder);
}

std::shared_ptr<PrintOperation> PrintOperation::printOperationWithView(std::shared_ptr<View> view,
                                                                       const PrintInfo& printInfo) {
    return printOperationWithPages(std::make_unique<ViewPageSource>(std::move(view)), printInfo);
}

std::shared_ptr<PrintOperation> PrintOperation::printOperationWithPages(std::unique_ptr<PageSource> pages,
                                                                        const PrintInfo& printInfo) {
    // The constructor is private, out of reach of std::make_shared. The job must be shared, as
    // running it calls shared_from_this.
    return std::shared_ptr<PrintOperation>(new PrintOperation(std::move(pages), printInfo));
}

PrintOperation::PrintOperation(std::unique_ptr<PageSource> pages, const PrintInfo& printInfo)
    : source(std::move(pages)), info(printInfo), printer(std::make_unique<Printer>()) {}

// Defined here, where Printer and PageSource are complete types, as deleting them through
// unique_ptr requires.
PrintOperation::~PrintOperation() = default;

PrintOperation* PrintOperation::currentOperation() {
    return current;
}

void PrintOperation::runOperationModalForWindow(Window& window,
                                                std::function<void(bool printed)> completion) {
    const std::shared_ptr<PrintOperation> self = shared_from_this();
    // A file from the responder is printed as PDF and completes with true; none completes with
    // false and draws nothing.
    if (dialogResponder()) {
        MainThread::post([self, completion = std::move(completion)] {
            const std::optional<std::filesystem::path> file = dialogResponder()(*self);
            if (file) self->printIntoPdf(*file);
            if (completion) completion(file.has_value());
        });
        return;
    }
    QPrinter& qtPrinter = printer->printer;
    // Gives the dialog the job's paper to start from.
    qtPrinter.setPageLayout(pageLayout(info.paperSize(), false));
    auto* dialog = new QPrintDialog(&qtPrinter, window.widget());
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [self, dialog, completion = std::move(completion)](int result) {
                         const bool accepted = result == QDialog::Accepted;
                         if (accepted) {
                             // Must come before print, which lays out the pages from info and
                             // would otherwise go back to the paper from before the dialog.
                             self->info.setPaperSize(paperOf(self->printer->printer));
                             self->print();
                         }
                         // The dialog is still emitting its signal here, so its deletion waits for
                         // the event loop.
                         dialog->deleteLater();
                         if (completion) completion(accepted);
                     });
    // Returns without waiting for the user; the rest happens in the finished handler.
    dialog->open();
}

void PrintOperation::printIntoPdf(const std::filesystem::path& file) {
    QPrinter& qtPrinter = printer->printer;
    // Set explicitly, so the format does not depend on the file's extension.
    qtPrinter.setOutputFormat(QPrinter::PdfFormat);
    qtPrinter.setOutputFileName(QString::fromStdString(file.string()));
    print();
}

// The job is current only while its pages are drawn, which lets drawing code find it through
// currentOperation.
void PrintOperation::print() {
    current = this;
    printPages(printer->printer, *source, info);
    current = nullptr;
}

} // namespace platform
