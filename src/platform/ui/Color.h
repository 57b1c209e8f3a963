#pragma once

#include "platform/core/Rgba.h"
#include "platform/ui/Appearance.h"

#include <optional>
#include <string>

namespace platform {

// A colour: either fixed components or a named colour whose light and dark
// values are chosen by the appearance at the moment it is drawn.
class Color final {
public:
    // Fully transparent black.
    Color() : fixed{0, 0, 0, 0} {}
    Color(double red, double green, double blue, double alpha = 1) : fixed{red, green, blue, alpha} {}
    explicit Color(const Rgba& rgba) : fixed(rgba) {}
    static Color fromWhite(double white, double alpha = 1) { return {white, white, white, alpha}; }

    static Color black() { return {0, 0, 0, 1}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color clear() { return {}; }

    // Registers (or replaces) a named colour with its two looks.
    static void registerNamedColor(const std::string& name, const Rgba& light, const Rgba& dark);
    // The registered colour of that name; none when no such colour is registered.
    static std::optional<Color> named(const std::string& name);

    // System colours; each follows the appearance.
    static Color labelColor();
    static Color secondaryLabelColor();
    static Color textColor();
    static Color windowBackgroundColor();
    static Color controlAccentColor();
    static Color selectedContentBackgroundColor();
    static Color gridColor();
    static Color keyboardFocusIndicatorColor();

    // The components in the current appearance, or in the given one.
    Rgba rgba() const { return rgba(Appearance::current()); }
    Rgba rgba(Appearance::Name appearance) const;
    // The same colour (still following the appearance when named) with another alpha.
    Color withAlphaComponent(double alpha) const;
    // The name of a named colour; empty for fixed components.
    const std::string& name() const { return colorName; }

    bool operator==(const Color&) const = default;

private:
    Rgba fixed;
    std::string colorName;
    std::optional<double> alphaOverride;
};

} // namespace platform
