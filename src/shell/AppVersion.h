#pragma once

#include <cstdint>
#include <string>

// The application's versions. A packed version holds the major number in bits 48 to 63, the minor
// number in bits 32 to 47, the patch number in bits 16 to 31 and the build number in bits 0 to 15.
inline constexpr std::int64_t kAppVersion =
    std::int64_t{5} << 48 | std::int64_t{0} << 32 | std::int64_t{9} << 16;

// "Development " + patch when the major number is 0; else major.minor.patch, with " (" + build + ")"
// when the build is not 0.
std::string versionString(std::int64_t packedVersion);

// The bundle's short version text, as the build gives it.
std::string appVersion();
