/*
 * Checks a rink's website and position and turns them into links, or into nothing when a check
 * fails.
 */
#include "mainwindow/RinkLinks.h"

#include "platform/core/Url.h"

#include <cmath>

#include <fmt/format.h>

namespace {

// Degrees in plain decimal notation (never an exponent), to a millionth, without trailing zeros.
std::string degrees(double value) {
    std::string text = fmt::format("{:.6f}", value);
    // The decimal point stops the trimming, so 52.500000 becomes 52.5, and 10.000000 becomes "10."
    // and then 10 without losing its own zero.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.0000001 is rounded to -0.000000 and would otherwise end as
    // -0.
    return text == "-0" ? "0" : text;
}

bool within(double value, double limit) {
    return std::isfinite(value) && -limit <= value && value <= limit;
}

} // namespace

namespace RinkLinks {

std::optional<std::string> website(std::string_view websiteUrl) {
    if (websiteUrl.empty() || !platform::Url::isHttpUrl(websiteUrl)) return std::nullopt;
    return std::string(websiteUrl);
}

std::optional<std::string> map(double latitude, double longitude) {
    if (!within(latitude, 90) || !within(longitude, 180)) return std::nullopt;
    const std::string lat = degrees(latitude), lon = degrees(longitude);
    return fmt::format("https://www.openstreetmap.org/?mlat={}&mlon={}#map=16/{}/{}", lat, lon, lat, lon);
}

} // namespace RinkLinks
