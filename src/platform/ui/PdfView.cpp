/*
 * Puts a QPdfView over the whole view and steers it through its page navigator. Setting a document
 * and stepping through pages both end in goToPage, which jumps and then posts the page
 * notification. The document is shared with the print job, while the Qt view gets only a plain
 * pointer to it.
 */
#include "platform/ui/PdfView.h"
#include "platform/ui/detail/ViewWidget.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/detail/PdfDocumentImpl.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/PdfPageSource.h"

#include <QPalette>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>

namespace platform {

// The pointer does not own: the Qt view is a child of the view's widget.
struct PdfView::Parts {
    QPdfView* pdfView = nullptr;
};

PdfView::PdfView(const Rect& frame) : View(frame), parts(std::make_unique<Parts>()) {
    auto* pdfView = new QPdfView(widget());
    parts->pdfView = pdfView;
    pdfView->setPageMode(QPdfView::PageMode::SinglePage);
    pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    pdfView->setDocumentMargins(QMargins());
    pdfView->setFrameShape(QFrame::NoFrame);
    QPalette palette = pdfView->palette();
    // QPdfView paints the area behind its pages in the Dark role.
    palette.setColor(QPalette::Dark, Qt::gray);
    pdfView->setPalette(palette);
    pdfView->setGeometry(0, 0, widget()->width(), widget()->height());
}

PdfView::~PdfView() {
    // Members are destroyed before the base class, so the Qt view must let go of the document
    // before shownDocument releases it.
    parts->pdfView->setDocument(nullptr);
}

void PdfView::setDocument(std::shared_ptr<const PdfDocument> document) {
    shownDocument = std::move(document);
    parts->pdfView->setDocument(shownDocument ? &shownDocument->impl().document : nullptr);
    goToPage(0);
}

int PdfView::currentPageIndex() const {
    return shownDocument ? parts->pdfView->pageNavigator()->currentPage() : 0;
}

int PdfView::pageCount() const {
    return shownDocument ? shownDocument->pageCount() : 0;
}

void PdfView::goToNextPage() {
    if (currentPageIndex() + 1 < pageCount()) goToPage(currentPageIndex() + 1);
}

void PdfView::goToPreviousPage() {
    if (currentPageIndex() > 0) goToPage(currentPageIndex() - 1);
}

// The index is not checked here; callers keep it in range. Without a document there is no jump,
// but observers are still told.
void PdfView::goToPage(int index) {
    if (shownDocument) parts->pdfView->pageNavigator()->jump(index, {}, 0);
    NotificationCenter::defaultCenter().post(pageChangedNotification, this);
}

void PdfView::printWithInfo(const PrintInfo& printInfo, bool autoRotate) {
    if (!shownDocument || !window()) return;
    PrintOperation::printOperationWithPages(std::make_unique<PdfPageSource>(shownDocument, autoRotate),
                                            printInfo)
        ->runOperationModalForWindow(*window());
}

void PdfView::frameDidChange() {
    // Relative to the parent widget, hence the origin at 0, 0 wherever the view lies.
    parts->pdfView->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
