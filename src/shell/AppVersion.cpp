#include "shell/AppVersion.h"

#include <fmt/format.h>

std::string versionString(std::int64_t packedVersion) {
    const auto bits = static_cast<std::uint64_t>(packedVersion);
    const unsigned major = bits >> 48 & 0xFFFF;
    const unsigned minor = bits >> 32 & 0xFFFF;
    const unsigned patch = bits >> 16 & 0xFFFF;
    const unsigned build = bits & 0xFFFF;
    if (major == 0) return fmt::format("Development {}", patch);
    std::string text = fmt::format("{}.{}.{}", major, minor, patch);
    if (build != 0) text += fmt::format(" ({})", build);
    return text;
}

// Set by the build from the project's version, in place of a bundle's information dictionary.
std::string appVersion() {
    return GLISSARA_SHORT_VERSION;
}
