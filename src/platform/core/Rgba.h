#pragma once

namespace platform {

// A colour as calibrated RGB components from 0 to 1, as the data files store it.
struct Rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    bool operator==(const Rgba&) const = default;
};

} // namespace platform
