#pragma once

#include <cstdint>
#include <string>

// A version packed in 64 bits: major in bits 48-63, minor 32-47, patch 16-31, build 0-15.
// Packed versions compare as signed integers.
using PackedVersion = std::int64_t;

constexpr PackedVersion packVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t patch,
                                    std::uint16_t build) {
    return PackedVersion((std::uint64_t(major) << 48) | (std::uint64_t(minor) << 32) |
                         (std::uint64_t(patch) << 16) | std::uint64_t(build));
}

// The version of this program.
inline constexpr PackedVersion kAppVersion = packVersion(5, 0, 9, 0);

// 5.0.9, 5.0.9 (12) with a build, "Development 9" for major 0.
std::string versionString(PackedVersion version);
