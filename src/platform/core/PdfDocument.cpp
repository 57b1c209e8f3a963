#include "platform/core/PdfDocument.h"

#include <QBuffer>
#include <QPdfDocument>

namespace platform {

// The document reads its pages from the buffer lazily, so the buffer outlives it
// (members are destroyed in reverse order).
struct PdfDocument::Storage {
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;
};

PdfDocument::PdfDocument(const Data& bytes) : storage_(std::make_unique<Storage>()) {
    storage_->bytes =
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    storage_->buffer.setBuffer(&storage_->bytes);
    // A random-access device is loaded before load() returns.
    if (storage_->buffer.open(QIODevice::ReadOnly)) storage_->document.load(&storage_->buffer);
}

PdfDocument::PdfDocument(const std::filesystem::path& file) : storage_(std::make_unique<Storage>()) {
    storage_->document.load(QString::fromStdString(file.string()));
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::isValid() const {
    return storage_->document.status() == QPdfDocument::Status::Ready;
}

int PdfDocument::pageCount() const {
    return storage_->document.pageCount();
}

QPdfDocument& PdfDocument::qdocument() const {
    return storage_->document;
}

} // namespace platform
