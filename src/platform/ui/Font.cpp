/*
 * Makes a regular-weight font only when Qt's list of families contains exactly that name, case
 * included.
 */
#include "platform/ui/Font.h"

#include "platform/ui/detail/QtConversions.h"

#include <QFontDatabase>

namespace platform {

std::optional<Font> Font::named(const std::string& family, double size) {
    if (!QFontDatabase::families().contains(toQt(family))) return std::nullopt;
    return Font(family, size, Weight::regular);
}

} // namespace platform
