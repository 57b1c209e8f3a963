#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

class PdfDocument;
class PrintInfo;

// Shows a PDF document one page at a time, scaled to the view's width, on a
// grey background; a page taller than the view scrolls.
class PdfView final : public View {
public:
    // Posted with the view as object each time another page comes up, also
    // when a document is set.
    static constexpr const char* pageChangedNotification = "pdf view page changed";

    explicit PdfView(const Rect& frame = {});
    ~PdfView() override;

    const std::shared_ptr<const PdfDocument>& document() const { return shownDocument; }
    // Shows the document's first page; none empties the view.
    void setDocument(std::shared_ptr<const PdfDocument> document);
    // From 0; 0 without a document.
    int currentPageIndex() const;
    int pageCount() const;
    // Nothing happens on the last (first) page.
    void goToNextPage();
    void goToPreviousPage();

    // Shows the print dialog on the view's window and prints the document,
    // each page scaled to fit the printable area; with autoRotate, pages
    // wider than high go on paper turned to landscape. Nothing happens
    // without a document or a window.
    void printWithInfo(const PrintInfo& printInfo, bool autoRotate);

    void frameDidChange() override;

private:
    struct Parts;

    void goToPage(int index);

    std::shared_ptr<const PdfDocument> shownDocument;
    std::unique_ptr<Parts> parts;
};

} // namespace platform
