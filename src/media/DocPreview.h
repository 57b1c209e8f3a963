#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/Size.h"

#include <memory>
#include <string>

namespace platform {
class Image;
} // namespace platform
class Doc;

// What a grid cell draws of a document's preview in its image area: the image of the version the
// area needs on the screen, or the status text that stands in for it, framed.
struct DocPreview {
    // Drawn into `rect`, the chosen version's place, also when it is another version's image.
    std::shared_ptr<const platform::Image> image;
    platform::Rect rect;
    std::string status;
    // The chosen version's place, or the whole area for a document without a usable version.
    platform::Rect statusFrame;

    // Asks the document for the version (which requests a missing file).
    static DocPreview inArea(Doc& doc, const platform::Rect& area, platform::Size dotsPerInch);
};
