/*
 * Keeps one table, shared by the whole process, of named colours with a light and a dark look
 * each, and resolves a Color to components. A named Color holds just its name, so rgba() looks it
 * up at each call and a new registration also changes colours handed out before. The table starts
 * with the system colours, which can be replaced like others. Its mutex is not recursive, so code
 * that holds it must not call back into these functions.
 */
#include "platform/ui/Color.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {
struct Looks {
    Rgba light;
    Rgba dark;
};

// The system colours' two looks; the light ones close to black-on-white
// conventions, the dark ones their light-on-dark counterparts.
std::map<std::string, Looks> systemColors() {
    return {
        {"labelColor", {{0, 0, 0, 0.85}, {1, 1, 1, 0.85}}},
        {"secondaryLabelColor", {{0, 0, 0, 0.5}, {1, 1, 1, 0.55}}},
        {"textColor", {{0, 0, 0, 1}, {1, 1, 1, 1}}},
        {"windowBackgroundColor", {{0.93, 0.93, 0.93, 1}, {0.19, 0.19, 0.19, 1}}},
        {"controlAccentColor", {{0.0, 0.4, 0.85, 1}, {0.1, 0.5, 0.95, 1}}},
        {"selectedContentBackgroundColor", {{0.0, 0.39, 0.86, 1}, {0.0, 0.35, 0.78, 1}}},
        {"gridColor", {{0.88, 0.88, 0.88, 1}, {0.3, 0.3, 0.3, 1}}},
        {"keyboardFocusIndicatorColor", {{0.1, 0.45, 0.9, 0.5}, {0.2, 0.55, 1.0, 0.5}}},
    };
}

struct Registry {
    std::mutex lock;
    std::map<std::string, Looks> colors = systemColors();
};

// Built on first use, so colours can be asked for while other files' statics are still being set
// up.
Registry& registry() {
    static Registry shared;
    return shared;
}

// The name must be one of those in systemColors(), since the result is dereferenced unchecked;
// entries are replaced but not removed.
Color systemColor(const char* name) {
    return *Color::named(name);
}
} // namespace

void Color::registerNamedColor(const std::string& name, const Rgba& light, const Rgba& dark) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    r.colors[name] = {light, dark};
}

std::optional<Color> Color::named(const std::string& name) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    const auto found = r.colors.find(name);
    if (found == r.colors.end()) return std::nullopt;
    Color color;
    color.colorName = name;
    return color;
}

Rgba Color::rgba(Appearance::Name appearance) const {
    Rgba result = fixed;
    if (!colorName.empty()) {
        auto& r = registry();
        std::lock_guard guard(r.lock);
        const auto found = r.colors.find(colorName);
        // A name that is not found leaves the fixed components, which for a named colour are
        // transparent black.
        if (found != r.colors.end())
            result = appearance == Appearance::Name::dark ? found->second.dark : found->second.light;
    }
    // Replaces the look's own alpha rather than scaling it: labelColor with 0.5 comes out at 0.5,
    // not 0.425.
    if (alphaOverride) result.alpha = *alphaOverride;
    return result;
}

Color Color::withAlphaComponent(double alpha) const {
    Color result = *this;
    result.alphaOverride = alpha;
    return result;
}

Color Color::labelColor() {
    return systemColor("labelColor");
}
Color Color::secondaryLabelColor() {
    return systemColor("secondaryLabelColor");
}
Color Color::textColor() {
    return systemColor("textColor");
}
Color Color::windowBackgroundColor() {
    return systemColor("windowBackgroundColor");
}
Color Color::controlAccentColor() {
    return systemColor("controlAccentColor");
}
Color Color::selectedContentBackgroundColor() {
    return systemColor("selectedContentBackgroundColor");
}
Color Color::gridColor() {
    return systemColor("gridColor");
}
Color Color::keyboardFocusIndicatorColor() {
    return systemColor("keyboardFocusIndicatorColor");
}

} // namespace platform
