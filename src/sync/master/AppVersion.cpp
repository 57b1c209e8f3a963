/*
 * Turns a packed version into text by shifting out its four 16-bit fields.
 */
#include "sync/master/AppVersion.h"

#include <fmt/format.h>

std::string versionString(PackedVersion version) {
    // Unsigned, so that a major with its top bit set shifts down without sign bits.
    const auto bits = std::uint64_t(version);
    const auto major = unsigned(bits >> 48);
    const auto minor = unsigned((bits >> 32) & 0xFFFF);
    const auto patch = unsigned((bits >> 16) & 0xFFFF);
    const auto build = unsigned(bits & 0xFFFF);
    if (major == 0) return fmt::format("Development {}", patch);
    std::string text = fmt::format("{}.{}.{}", major, minor, patch);
    if (build != 0) text += fmt::format(" ({})", build);
    return text;
}
