#pragma once

#include "platform/ui/detail/PageSource.h"

#include <memory>

namespace platform {

class PdfDocument;

// The pages of a PDF document, each scaled to fit the printable area and
// centred in it.
class PdfPageSource final : public PageSource {
public:
    PdfPageSource(std::shared_ptr<const PdfDocument> document, bool autoRotate)
        : document(std::move(document)), autoRotate(autoRotate) {}

    int pageCount() const override;
    bool isLandscape(int page) const override;
    void drawPage(QPainter& painter, int page, const PrintInfo& printInfo) override;

private:
    std::shared_ptr<const PdfDocument> document;
    bool autoRotate;
};

} // namespace platform
