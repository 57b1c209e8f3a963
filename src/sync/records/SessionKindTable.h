#pragma once

#include "platform/core/Rgba.h"
#include "sync/records/SessionKind.h"

#include <string>
#include <vector>

// The display names and fill colours of the session kinds as the master data gives them,
// entry i for the kind of raw value i. A list that is empty at its first lookup is filled
// with the built-in values of all kinds and stays filled until new ones are set.
class SessionKindTable final {
public:
    // "" when the list is shorter than the kind's raw value.
    std::string name(SessionKind kind);
    // Calibrated white 0.8 when the list is shorter than the kind's raw value.
    platform::Rgba color(SessionKind kind);

    // Each answers whether the list changed (another count, or an entry that differs).
    bool setNames(std::vector<std::string> names);
    bool setColors(std::vector<platform::Rgba> colors);

    const std::vector<std::string>& names() const { return names_; }
    const std::vector<platform::Rgba>& colors() const { return colors_; }

    static constexpr platform::Rgba missingColor{0.8, 0.8, 0.8, 1.0};

private:
    std::vector<std::string> names_;
    std::vector<platform::Rgba> colors_;
};
