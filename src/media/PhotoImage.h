#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/Size.h"

#include <memory>
#include <string>

namespace platform {
class Image;
} // namespace platform
class Photo;

// What a view draws of a photo in an area: the image of the version the area needs on the
// screen, or the status text that stands in for it while there is none.
struct PhotoImage {
    // Drawn into `rect`: the chosen version's place, also when the image is another version's.
    std::shared_ptr<const platform::Image> image;
    // Empty when the photo has no usable version.
    platform::Rect rect;
    std::string status;

    // Asks the photo for the version (which requests a missing file).
    static PhotoImage inArea(Photo& photo, const platform::Rect& area, platform::Size dotsPerInch);
};
