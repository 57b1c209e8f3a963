#pragma once

namespace platform {

// A point in points; y grows downwards in views and on screen.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

} // namespace platform
