#pragma once

#include "platform/core/Data.h"

#include <memory>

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

    bool isValid() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // The Qt side, for the drawing code of the platform layer (platform/core/detail/ImageImpl.h).
    struct Impl;
    const Impl& impl() const { return *pimpl; }

private:
    std::unique_ptr<const Impl> pimpl;
};

} // namespace platform
