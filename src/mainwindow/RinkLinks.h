#pragma once

#include <optional>
#include <string>
#include <string_view>

// The web pages of a rink that the info pane opens. Both come from the server's rink list, so
// they are checked before anything is opened.
namespace RinkLinks {

// The rink's website when it is an http or https URL with a host; none for anything else
// (another scheme, a file, a script, no host, text that is no URL).
std::optional<std::string> website(std::string_view websiteUrl);
// A map page in the browser centred on the position; none unless the latitude is a finite number
// in -90...90 and the longitude one in -180...180.
std::optional<std::string> map(double latitude, double longitude);

} // namespace RinkLinks
