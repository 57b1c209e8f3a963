/*
 * Looks up names and colours that can be replaced at run time, filling an empty list with the
 * defaults on first use. A lookup can thus change the table, and setting an empty list brings the
 * defaults back.
 */
#include "sync/records/SessionKindTable.h"

std::string SessionKindTable::name(SessionKind kind) {
    if (names_.empty())
        for (const SessionKind each : allSessionKinds())
            names_.push_back(sessionKindName(each));
    const auto index = std::size_t(kind);
    // A shorter list is allowed: with 15 names, broomball (18) gets an empty string.
    return index < names_.size() ? names_[index] : std::string();
}

platform::Rgba SessionKindTable::color(SessionKind kind) {
    if (colors_.empty())
        for (const SessionKind each : allSessionKinds())
            colors_.push_back(sessionKindColor(each));
    const auto index = std::size_t(kind);
    return index < colors_.size() ? colors_[index] : missingColor;
}

bool SessionKindTable::setNames(std::vector<std::string> names) {
    if (names == names_) return false;
    names_ = std::move(names);
    return true;
}

bool SessionKindTable::setColors(std::vector<platform::Rgba> colors) {
    if (colors == colors_) return false;
    colors_ = std::move(colors);
    return true;
}
