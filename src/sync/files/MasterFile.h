#pragma once

#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// A rink's "master.b1": the name of its main file and that file's current date. Bytes after
// them are ignored.
struct MasterFile {
    std::string mainFileName;
    platform::TimeInterval mainFileDate = 0;

    // None when the body is too short for both fields.
    static std::optional<MasterFile> decode(std::span<const std::uint8_t> body);
};
