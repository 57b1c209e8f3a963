#pragma once

#include "platform/ui/Appearance.h"

#include <optional>

namespace platform {

// While it lives, Appearance::current() answers the appearance of the window
// being drawn (set around each paint), so that colours drawn there resolve by it.
class AppearanceScope final {
public:
    explicit AppearanceScope(Appearance::Name name);
    ~AppearanceScope();
    AppearanceScope(const AppearanceScope&) = delete;
    AppearanceScope& operator=(const AppearanceScope&) = delete;

private:
    std::optional<Appearance::Name> previous;
};

} // namespace platform
