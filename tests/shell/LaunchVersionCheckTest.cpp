/*
 * Runs tables of cases through the two halves of the version check: turning a packed number into
 * text, and matching a version string against the built-in one. The expected texts spell out
 * 5.0.9, so a new application version means changing these tables too.
 */
#include "shell/LaunchVersionCheck.h"
#include "shell/AppVersion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Four fields of 16 bits each, major on top. A value above 65535 would spill into the field above
// it.
std::int64_t pack(std::uint64_t major, std::uint64_t minor, std::uint64_t patch, std::uint64_t build) {
    return static_cast<std::int64_t>(major << 48 | minor << 32 | patch << 16 | build);
}

} // namespace

TEST(VersionCheckTest, VersionStringShowsTheNumbersTheBuildAndDevelopmentVersions) {
    struct Case {
        std::int64_t packed;
        std::string text;
    };
    // The development case shows only the patch number, 17. The last case sets all 64 bits, a
    // negative number once signed, and each field must still read back as 65535.
    const Case cases[] = {
        {kAppVersion, "5.0.9"},
        {pack(5, 0, 9, 412), "5.0.9 (412)"},
        {pack(0, 3, 17, 2), "Development 17"},
        {pack(65535, 65535, 65535, 65535), "65535.65535.65535 (65535)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(versionString(c.packed), c.text) << c.text;
}

TEST(VersionCheckTest, ShortVersionIsCutAtItsFirstBlankAndComparedWithTheBuiltInVersion) {
    struct Case {
        std::string shortVersion;
        bool passed;
        std::string cut;
    };
    // Cutting happens before comparing, so a leading blank leaves an empty string and " 5.0.9"
    // fails. Rows that pass leave cut empty because no lines are expected from them.
    const Case cases[] = {
        {"5.0.9", true, ""},
        {"5.0.9 (412)", true, ""},
        {"5.0.9  beta 2", true, ""},
        {"5.1", false, "5.1"},
        {"5.0.9-rc1 (3)", false, "5.0.9-rc1"},
        {" 5.0.9", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        const LaunchVersionCheck check = checkVersion(c.shortVersion);
        EXPECT_EQ(check.passed, c.passed) << c.shortVersion;
        const std::vector<std::string> lines =
            c.passed ? std::vector<std::string>{}
                     : std::vector<std::string>{"version mismatch", "   kAppVersion      = 5.0.9",
                                                "   shortVersionName = " + c.cut};
        EXPECT_EQ(check.lines, lines) << c.shortVersion;
    }
}

TEST(VersionCheckTest, TheBuiltApplicationPassesItsOwnCheck) {
    EXPECT_EQ(appVersion(), "5.0.9");
    EXPECT_TRUE(checkVersion(appVersion()).passed);
}
