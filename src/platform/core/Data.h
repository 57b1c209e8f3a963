#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A block of bytes: file contents, downloads, encoded records.
using Data = std::vector<std::uint8_t>;

} // namespace platform
