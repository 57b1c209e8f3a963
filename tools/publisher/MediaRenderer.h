#pragma once

#include "platform/core/Data.h"
#include "publisher/Description.h"

#include <cstdint>
#include <string>

// Draws the sample media of a publication: photos (JPEG), document previews and logos (PNG) of the
// given pixel sizes, and documents (PDF) of the given page count. An empty result means that the
// image or PDF could not be made.
class MediaRenderer final {
public:
    static platform::Data photo(std::int64_t photoID, const std::string& title, PixelSize size);
    static platform::Data documentPreview(const DocumentDescription& document, PixelSize size);
    static platform::Data document(const DocumentDescription& document);
    static platform::Data logo(const LogoDescription& logo);
};
