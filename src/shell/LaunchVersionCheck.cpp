/*
 * Accepts a short version whose part before the first blank equals the built-in text; otherwise
 * returns both values for printing.
 */
#include "shell/LaunchVersionCheck.h"

#include "shell/AppVersion.h"

LaunchVersionCheck checkVersion(std::string_view shortVersion) {
    const std::string builtIn = versionString(kAppVersion);
    // Without a blank, find gives npos and substr keeps the whole text.
    const std::string_view cut = shortVersion.substr(0, shortVersion.find(' '));
    if (cut == builtIn) return {true, {}};
    return {false,
            {"version mismatch", "   kAppVersion      = " + builtIn,
             "   shortVersionName = " + std::string(cut)}};
}
