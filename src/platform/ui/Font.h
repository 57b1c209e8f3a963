#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// A font by family, size in points (one logical pixel on screen) and weight.
// The system font is the application's default family.
class Font final {
public:
    enum class Weight { regular, medium, semibold, bold };

    static Font systemFont(double size) { return Font({}, size, Weight::regular); }
    static Font boldSystemFont(double size) { return Font({}, size, Weight::bold); }
    // The system font with digits of one width (the bundled and default
    // families already draw their digits at one width).
    static Font monospacedDigitSystemFont(double size, Weight weight) { return Font({}, size, weight); }
    // The installed family of that name; none when it is not installed.
    static std::optional<Font> named(const std::string& family, double size);

    // Empty for the system font.
    const std::string& family() const { return familyName; }
    double pointSize() const { return size; }
    Weight weight() const { return fontWeight; }

    bool operator==(const Font&) const = default;

private:
    Font(std::string family, double size, Weight weight)
        : familyName(std::move(family)), size(size), fontWeight(weight) {}

    std::string familyName;
    double size;
    Weight fontWeight;
};

} // namespace platform
