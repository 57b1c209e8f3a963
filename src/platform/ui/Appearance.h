#pragma once

namespace platform {

// The light or dark look. Named colours resolve against it each time they
// are drawn; a window may choose its own (Window::setAppearance).
class Appearance final {
public:
    enum class Name { light, dark };

    // While a view draws, the appearance of its window; otherwise the
    // system's (from its palette) until setCurrent overrides it.
    static Name current();
    static bool isDark() { return current() == Name::dark; }
    // Switches the appearance for the whole process and redraws every window.
    static void setCurrent(Name name);
};

} // namespace platform
