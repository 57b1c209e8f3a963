#pragma once

#include <string_view>

namespace platform {

// Writes a trace line to standard output exactly as given (the caller adds
// the newline where the text has one).
void trace(std::string_view text);

} // namespace platform
