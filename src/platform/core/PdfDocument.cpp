/*
 * Loads a PDF into the Qt document held by Impl, either from memory through a buffer or from a
 * file path. The constructors do not report a failed load; it shows in the status that isValid
 * reads.
 */
#include "platform/core/PdfDocument.h"

#include "platform/core/detail/PdfDocumentImpl.h"

namespace platform {

PdfDocument::PdfDocument(const Data& bytes) : pimpl(std::make_unique<Impl>()) {
    // The buffer only points at this array, so the copy lives in Impl with the document.
    pimpl->bytes =
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    pimpl->buffer.setBuffer(&pimpl->bytes);
    // A random-access device is loaded before load() returns.
    if (pimpl->buffer.open(QIODevice::ReadOnly)) pimpl->document.load(&pimpl->buffer);
}

PdfDocument::PdfDocument(const std::filesystem::path& file) : pimpl(std::make_unique<Impl>()) {
    pimpl->document.load(QString::fromStdString(file.string()));
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::isValid() const {
    return pimpl->document.status() == QPdfDocument::Status::Ready;
}

int PdfDocument::pageCount() const {
    return pimpl->document.pageCount();
}

} // namespace platform
