#pragma once

#include "platform/core/PdfDocument.h"

#include <QBuffer>
#include <QPdfDocument>

namespace platform {

// The document reads its pages from the buffer lazily, so the buffer outlives it
// (members are destroyed in reverse order).
struct PdfDocument::Impl {
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;
};

} // namespace platform
