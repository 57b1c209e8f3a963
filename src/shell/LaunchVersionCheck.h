#pragma once

#include <string>
#include <string_view>
#include <vector>

// The launch's comparison of the bundle's short version with the built-in version.
struct LaunchVersionCheck {
    bool passed = false;
    // When it did not pass: the lines to print, each without its newline, before the process stops.
    std::vector<std::string> lines;
};

// The short version is cut at its first blank (build numbers such as "5.0.9 (412)" pass) and must then
// equal the text of kAppVersion.
LaunchVersionCheck checkVersion(std::string_view shortVersion);
