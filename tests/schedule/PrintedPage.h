#pragma once

#include "platform/ui/PrintOperation.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace fixture {

// A view printed into a PDF through the print dialog's test seam, and read back.
class PrintedPage {
public:
    ~PrintedPage() { platform::PrintOperation::setDialogResponder(nullptr); }

    // Prints the view with the print info from the window; answers whether one page came out.
    bool print(const std::shared_ptr<platform::View>& view, const platform::PrintInfo& info,
               platform::Window& window) {
        platform::PrintOperation::setDialogResponder([this](const platform::PrintOperation&) { return pdf; });
        std::optional<bool> printed;
        platform::PrintOperation::printOperationWithView(view, info)
            ->runOperationModalForWindow(window, [&](bool done) { printed = done; });
        if (!support::runLoopUntil([&] { return printed.has_value(); }) || !*printed) return false;
        return document.load(QString::fromStdString(pdf.string())) == QPdfDocument::Error::None &&
               document.pageCount() == 1;
    }

    QString text() const { return document.getAllText(0).text(); }
    // Where the text stands, in points from the paper's top-left; empty when it is not there.
    QRectF textBounds(const QString& text) const {
        const int start = this->text().indexOf(text);
        if (start < 0) return {};
        return document.getSelectionAtIndex(0, start, int(text.size())).boundingRectangle();
    }
    // The page on white paper at one pixel per point.
    QImage image() const {
        const QImage page = document.render(0, document.pagePointSize(0).toSize());
        QImage paper(page.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, page);
        return paper;
    }

private:
    support::TemporaryFolder folder;
    std::filesystem::path pdf = folder.path() / "page.pdf";
    mutable QPdfDocument document;
};

} // namespace fixture
