#pragma once

namespace platform {

// The light or dark look of the whole application. Named colours resolve
// against it each time they are drawn.
class Appearance final {
public:
    enum class Name { light, dark };

    // The system's appearance (from its palette) until setCurrent overrides it.
    static Name current();
    static bool isDark() { return current() == Name::dark; }
    // Switches the appearance for the whole process and redraws every window.
    static void setCurrent(Name name);
};

} // namespace platform
