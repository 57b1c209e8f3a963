#pragma once

#include "platform/core/Rgba.h"
#include "platform/core/TimeInterval.h"
#include "sync/encoding/DataDecoder.h"

#include <optional>
#include <string>
#include <vector>

// "defs.b1": the names and colours of the session kinds, entry i for the kind of raw value i.
struct DefsFile {
    platform::TimeInterval date = 0;
    std::vector<std::string> names;
    std::vector<platform::Rgba> colors;

    // The whole file from its start; none when it is truncated or holds a negative count.
    static std::optional<DefsFile> decode(DataDecoder& decoder);
};
