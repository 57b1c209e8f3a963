/*
 * Switches the documents pane between the collection and a single open document, and keeps the
 * open one in step with change notifications. docViewOption tells which of the two is on,
 * currentDoc is the open document and currentDocument the PDF found for it, null if there was
 * none. Opening and refreshing both go through showDocument; openDocument and the notification
 * handlers then call updatePaneHeader, which reads what it stored.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/GridHeight.h"
#include "mainwindow/PaneHeaderText.h"
#include "media/DocCollectionView.h"
#include "media/DocStatusView.h"
#include "platform/core/PdfDocument.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "sync/records/Doc.h"
#include "sync/records/RinkStore.h"
#include "sync/rink/RinkData.h"

#include <mutex>

using platform::Notification;

void MainWindowController::wireDocumentsPane() {
    documentSlider->setAction([this](platform::Slider&) { adjustPreviewHeight(); });
}

void MainWindowController::openDocument(const std::shared_ptr<Doc>& document) {
    if (!document) return;
    // Set before the header calls below, since updatePaneHeader chooses between collection and
    // single controls by this option.
    docViewOption = DocViewOption::single;
    docCollectionScrollView->setHidden(true);
    docCollectionView->setVisible(false);
    showDocument(document);
    layoutHeader();
    updatePaneHeader();
    // The window itself, so that the arrow keys reach the controller.
    window()->makeFirstResponder(nullptr);
}

// The document must not be null: it is dereferenced at once, and the callers check first. Passing
// the document already open refreshes it.
void MainWindowController::showDocument(const std::shared_ptr<Doc>& document) {
    // Until this is cleared, pageChanged ignores page notifications. One sent by setDocument would
    // otherwise be counted against the previous PDF, as currentDocument is replaced only at the
    // end.
    openingDocument = true;
    bool idle = false;
    if (const auto store = document->rinkData.lock()) {
        // The store's lock covers just the status read and is released before document() is
        // called. If the rink data is gone, idle stays false and the status view is shown.
        std::lock_guard guard(store->storeLock());
        idle = document->docDownloadStatus.isIdle();
    }
    // Asked only while idle: a document whose download failed is not asked for again here.
    const std::shared_ptr<const platform::PdfDocument> pdf = idle ? document->document() : nullptr;
    if (pdf) {
        docStatusView->setHidden(true);
        docStatusView->setCurrentDoc(nullptr);
        // The same PDF again (another change of the document) keeps the page on show.
        if (documentView->document() != pdf) documentView->setDocument(pdf);
        documentView->setHidden(false);
    } else {
        docStatusView->setCurrentDoc(document);
        docStatusView->setHidden(false);
        docStatusView->setNeedsDisplay();
        documentView->setDocument(nullptr);
        documentView->setHidden(true);
    }
    // startShowing and stopShowing are called only when the document changes, the old one stopped
    // before the new one starts, so a refresh of the same document calls neither.
    if (currentDoc != document) {
        if (currentDoc) currentDoc->stopShowing();
        document->startShowing();
        currentDoc = document;
    }
    currentDocument = pdf;
    openingDocument = false;
}

void MainWindowController::showDocCollection() {
    docViewOption = DocViewOption::collection;
    docCollectionScrollView->setHidden(false);
    documentView->setHidden(true);
    docStatusView->setHidden(true);
    docStatusView->setCurrentDoc(nullptr);
    // Matches the startShowing made when the document was opened; clearing currentDoc also makes
    // docChanged ignore later notifications.
    if (currentDoc) currentDoc->stopShowing();
    currentDoc.reset();
    const bool onScreen = currentPaneKind_ == MainWindowPane::documents;
    // Back on screen, the collection is the pane's shown view again: it reloads and counts.
    if (onScreen) docCollectionView->setVisible(true);
    updatePaneHeader();
    if (onScreen) window()->makeFirstResponder(docCollectionView);
}

void MainWindowController::showCurrentDocument() {
    if (docViewOption == DocViewOption::single && currentDoc) showDocument(currentDoc);
}

// Needs a non-null currentDocument, which both callers check. Page indexes start at 0: with 3
// pages, index 0 disables the previous button, and index 2 disables the next one because 2 + 1 is
// not below 3.
void MainWindowController::showDocumentPage() {
    const int index = documentView->currentPageIndex();
    const int pages = currentDocument->pageCount();
    gotoPrevButton->setEnabled(index > 0);
    gotoNextButton->setEnabled(index + 1 < pages);
    pageNumberLabel->setStringValue(PaneHeaderText::pagePlace(index, pages));
}

void MainWindowController::goToPreviousDocumentPage() {
    documentView->goToPreviousPage();
    updatePaneHeader();
}

void MainWindowController::goToNextDocumentPage() {
    documentView->goToNextPage();
    updatePaneHeader();
}

void MainWindowController::adjustPreviewHeight() {
    setGridHeight(*docCollectionView, &DocCollectionView::previewHeight, &DocCollectionView::setPreviewHeight,
                  documentSlider->doubleValue());
}

void MainWindowController::docCollectionChanged(const Notification& notification) {
    if (!concernsRink(notification) || currentPaneKind_ != MainWindowPane::documents ||
        docViewOption != DocViewOption::single)
        return;
    // Reloaded before the selection is read, so that selectedDoc answers for the changed
    // collection. With nothing selected any more, the pane returns to the collection.
    docCollectionView->loadData();
    if (const auto selected = docCollectionView->selectedDoc()) {
        showDocument(selected);
        updatePaneHeader();
    } else {
        showDocCollection();
    }
}

void MainWindowController::docChanged(const Notification& notification) {
    if (!currentDoc || currentPaneKind_ != MainWindowPane::documents ||
        docViewOption != DocViewOption::single)
        return;
    const auto* docID = notification.value<std::int64_t>("docID");
    // A notification without a docID, or with another document's, leaves the view alone.
    if (!concernsRink(notification) || !docID || *docID != currentDoc->docID) return;
    showDocument(currentDoc);
    updatePaneHeader();
}

void MainWindowController::pageChanged(const Notification& notification) {
    if (currentDocument && !openingDocument && notification.object == documentView) showDocumentPage();
}
