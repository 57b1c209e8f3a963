#include "platform/core/Image.h"

#include "platform/core/detail/ImageImpl.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

template <std::size_t N> bool startsWith(const Data& bytes, const std::array<std::uint8_t, N>& signature) {
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// Only the two formats the server publishes are decoded, whatever other image
// plugins are installed: the bytes come from outside.
QImage decode(const Data& encoded) {
    static constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::array<std::uint8_t, 3> jpeg{0xFF, 0xD8, 0xFF};
    const char* format = startsWith(encoded, png) ? "PNG" : startsWith(encoded, jpeg) ? "JPEG" : nullptr;
    if (!format) return {};
    return QImage::fromData(QByteArrayView(encoded.data(), static_cast<qsizetype>(encoded.size())), format);
}

} // namespace

Image::Image(const Data& encoded) : pimpl(std::make_unique<const Impl>(Impl{decode(encoded)})) {}

Image::~Image() = default;

const std::shared_ptr<const Image>& Image::emptyImage() {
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
