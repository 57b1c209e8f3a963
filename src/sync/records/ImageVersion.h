#pragma once

#include "platform/core/TimeInterval.h"

#include <cstdint>

// One downloadable version of an image as the server announces it; versions are numbered from 1
// in announcement order.
struct ImageVersion {
    struct Size {
        double width = 0;
        double height = 0;
        bool operator==(const Size&) const = default;
    };
    Size size;
    std::int64_t fileSize = 0;
    platform::TimeInterval fileDate = 0;
    bool operator==(const ImageVersion&) const = default;
};
