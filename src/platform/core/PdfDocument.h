#pragma once

#include "platform/core/Data.h"

#include <filesystem>
#include <memory>

namespace platform {

// A PDF loaded from bytes or from a local file, ready when constructed.
// Made and used on the main thread.
class PdfDocument final {
public:
    explicit PdfDocument(const Data& bytes);
    explicit PdfDocument(const std::filesystem::path& file);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // False for anything that is not a readable PDF (also a password-protected one).
    bool isValid() const;
    int pageCount() const;

    // The Qt side, for the PDF view of the platform layer (platform/core/detail/PdfDocumentImpl.h).
    struct Impl;
    Impl& impl() const { return *pimpl; }

private:
    std::unique_ptr<Impl> pimpl;
};

} // namespace platform
