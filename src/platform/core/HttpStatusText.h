#pragma once

#include <string>

namespace platform {

// The readable, lower-case text of an HTTP status code ("not found" for 404); a code
// without its own text gets the text of its class ("client error" for 499).
std::string localizedStringForStatusCode(int statusCode);

} // namespace platform
