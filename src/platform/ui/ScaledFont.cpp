#include "platform/ui/detail/ScaledFont.h"

#include "platform/ui/detail/QtConversions.h"

namespace platform {

namespace {

// Large enough that the whole-pixel rounding of glyph metrics is negligible.
constexpr int referencePixelSize = 100;

} // namespace

ScaledFont::ScaledFont(const Font& font)
    : font(toQt(font, referencePixelSize)), scale(clampedFontSize(font.pointSize()) / referencePixelSize) {
    this->font.setHintingPreference(QFont::PreferNoHinting);
}

} // namespace platform
