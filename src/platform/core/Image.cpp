/*
 * Decodes encoded bytes or draws a named system picture, and keeps the resulting QImage behind a
 * const Impl. A failed decode still makes an Image, one whose QImage is null, and isValid tells
 * the two apart. Named pictures and the empty marker live in function statics, so repeated calls
 * share one object.
 */
#include "platform/core/Image.h"

#include "platform/core/detail/ImageImpl.h"
#include "platform/core/detail/SystemImageDrawing.h"

#include <algorithm>
#include <array>
#include <map>

namespace platform {

namespace {

template <std::size_t N> bool startsWith(const Data& bytes, const std::array<std::uint8_t, N>& signature) {
    // The size test must come first: std::equal reads N bytes and would run past the end of
    // shorter data.
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// Only the two formats the server publishes are decoded, whatever other image
// plugins are installed: the bytes come from outside.
QImage decode(const Data& encoded) {
    static constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::array<std::uint8_t, 3> jpeg{0xFF, 0xD8, 0xFF};
    const char* format = startsWith(encoded, png) ? "PNG" : startsWith(encoded, jpeg) ? "JPEG" : nullptr;
    if (!format) return {};
    // Naming the format stops Qt from probing its other image plugins.
    return QImage::fromData(QByteArrayView(encoded.data(), static_cast<qsizetype>(encoded.size())), format);
}

} // namespace

Image::Image(const Data& encoded) : pimpl(std::make_unique<const Impl>(Impl{decode(encoded)})) {}

Image::Image(std::unique_ptr<const Impl> impl) : pimpl(std::move(impl)) {}

Image::~Image() = default;

std::shared_ptr<const Image> Image::named(const std::string& name) {
    // No lock guards this map, which is why calls must stay on one thread.
    static std::map<std::string, std::shared_ptr<const Image>> drawn;
    if (const auto found = drawn.find(name); found != drawn.end()) return found->second;
    QImage picture = drawSystemImage(name);
    // A failure is not stored, so asking again for the same name tries the drawing again.
    if (picture.isNull()) return nullptr;
    // The constructor taking an Impl is private, out of reach of std::make_shared, hence the plain
    // new.
    std::shared_ptr<const Image> image(new Image(std::make_unique<const Impl>(Impl{std::move(picture)})));
    drawn.emplace(name, image);
    return image;
}

const std::shared_ptr<const Image>& Image::emptyImage() {
    // Empty data matches neither signature, so the marker is also an invalid image.
    static const auto marker = std::make_shared<const Image>(Data{});
    return marker;
}

bool Image::isValid() const {
    return !pimpl->image.isNull();
}

int Image::pixelWidth() const {
    return pimpl->image.width();
}

int Image::pixelHeight() const {
    return pimpl->image.height();
}

} // namespace platform
