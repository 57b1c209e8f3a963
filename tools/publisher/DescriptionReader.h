#pragma once

#include "publisher/Description.h"

#include <filesystem>
#include <optional>
#include <string>

// Reads a publication's JSON description and checks what the published files rely on: known kinds
// and weekdays, unique IDs (the lists come back ascending), references that exist, changes that
// match the pattern, and folder paths that stay below the server's base URL.
std::optional<Description> readDescription(const std::filesystem::path& file, std::string* error);
