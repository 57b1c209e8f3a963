/*
 * Checks which website strings and map positions yield a URL to open; everything else must give
 * nullopt, not a repaired URL.
 */
#include "mainwindow/RinkLinks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(RinkLinks, OnlyHttpAndHttpsWebsitesWithAHostAreOpened) {
    const std::pair<std::string, bool> cases[] = {
        {"https://harborview-ice.example", true},
        {"http://harborview-ice.example/schedule?week=3", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http:///schedule", false},
        {"http://", false},
        {"mailto:desk@harborview-ice.example", false},
        {"harborview-ice.example", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    // An accepted address comes back unchanged, path and query included.
    for (const auto& [url, opened] : cases)
        EXPECT_EQ(RinkLinks::website(url), opened ? std::optional(url) : std::nullopt) << url;
}

TEST(RinkLinks, TheMapPageIsOnlyMadeForAPositionOnTheGlobe) {
    // NaN compares false with both limits, so a check that merely looked for values outside the
    // range would let it through.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double latitude, longitude;
        std::optional<std::string> url;
    };
    // The limits themselves are allowed: 90 and 180 pass, 90.0001 and -180.5 do not. Numbers carry
    // no trailing zeros, and 0.0000004 rounds to a plain 0, while -0.00001 is kept.
    const Case cases[] = {
        {42.5195, -70.8967,
         "https://www.openstreetmap.org/?mlat=42.5195&mlon=-70.8967#map=16/42.5195/-70.8967"},
        {90, 180, "https://www.openstreetmap.org/?mlat=90&mlon=180#map=16/90/180"},
        {-90, -180, "https://www.openstreetmap.org/?mlat=-90&mlon=-180#map=16/-90/-180"},
        // No exponent however small; a millionth of a degree is about ten centimetres.
        {0.0000004, -0.00001, "https://www.openstreetmap.org/?mlat=0&mlon=-0.00001#map=16/0/-0.00001"},
        {90.0001, 0, std::nullopt},
        {0, -180.5, std::nullopt},
        {nan, -70.8967, std::nullopt},
        {42.5195, nan, std::nullopt},
        {infinity, 0, std::nullopt},
        {0, -infinity, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RinkLinks::map(c.latitude, c.longitude), c.url) << c.latitude << ", " << c.longitude;
}
