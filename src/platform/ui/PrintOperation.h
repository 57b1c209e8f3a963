#pragma once

#include "platform/ui/PrintInfo.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class PageSource;
class View;
class Window;

// One print job: the print dialog, then the pages drawn into the printer.
// The job keeps itself (and what it prints) alive until it is over.
class PrintOperation final : public std::enable_shared_from_this<PrintOperation> {
public:
    // Answers the print dialog in place of a person: gets the job, returns the
    // PDF file to print into, or none to cancel. Tests set one (the test
    // seam); with none set, the dialog is shown.
    using DialogResponder = std::function<std::optional<std::filesystem::path>(const PrintOperation&)>;
    static void setDialogResponder(DialogResponder responder);

    // Prints the view's bounds on one page, at the top-left of the printable
    // area and clipped to it: the view's drawRect and its subviews', then its
    // drawPageBorderWithSize over the whole paper.
    static std::shared_ptr<PrintOperation> printOperationWithView(std::shared_ptr<View> view,
                                                                  const PrintInfo& printInfo);
    // For the platform's own views that print something other than a view.
    static std::shared_ptr<PrintOperation> printOperationWithPages(std::unique_ptr<PageSource> pages,
                                                                   const PrintInfo& printInfo);
    ~PrintOperation();

    // The job drawing its pages now, or none.
    static PrintOperation* currentOperation();
    // A copy of the settings it was made with; the paper is the one chosen in the dialog.
    const PrintInfo& printInfo() const { return info; }

    // Shows the print dialog on the window, modal to that window only, and
    // prints when the user accepts; the completion then gets whether it printed.
    void runOperationModalForWindow(Window& window, std::function<void(bool printed)> completion = {});

private:
    PrintOperation(std::unique_ptr<PageSource> pages, const PrintInfo& printInfo);
    void printIntoPdf(const std::filesystem::path& file);
    void print();

    struct Printer;
    std::unique_ptr<PageSource> source;
    PrintInfo info;
    std::unique_ptr<Printer> printer;
};

} // namespace platform
