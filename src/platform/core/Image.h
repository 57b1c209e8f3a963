#pragma once

#include "platform/core/Data.h"

#include <memory>
#include <string>

namespace platform {

// A decoded JPEG or PNG picture. Decoding works on any thread; the result is
// shared read-only between threads as std::shared_ptr<const Image>.
class Image final {
public:
    // Decodes the bytes; anything but a well-formed JPEG or PNG gives an invalid image.
    explicit Image(const Data& encoded);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The one marker for "known to be missing"; compare pointers with it.
    static const std::shared_ptr<const Image>& emptyImage();
    // A system image the windows name, drawn by the platform once and shared:
    // "NSCaution" (a warning sign), "NSRefreshTemplate" (a circling arrow),
    // "gearshape.fill" (a gear), "NSStopProgressTemplate" (a cross),
    // "NSLeftFacingTriangleTemplate" and "NSRightFacingTriangleTemplate".
    // None for any other name. Main thread only.
    static std::shared_ptr<const Image> named(const std::string& name);

    bool isValid() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // The Qt side, for the drawing code of the platform layer (platform/core/detail/ImageImpl.h).
    struct Impl;
    const Impl& impl() const { return *pimpl; }

private:
    explicit Image(std::unique_ptr<const Impl> impl);

    std::unique_ptr<const Impl> pimpl;
};

} // namespace platform
