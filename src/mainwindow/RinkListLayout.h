#pragma once

#include "platform/ui/Rect.h"

#include <cstddef>
#include <optional>

// Where the rows and logos of the rink list lie: one row of 76 points per rink, row 0 at the top.
namespace RinkListLayout {

inline constexpr double rowHeight = 76;

// The row under y; none above the first and below the last row.
std::optional<std::size_t> rowAt(double y, std::size_t rowCount);
// Enough for every row, and at least the visible height.
double listHeight(std::size_t rowCount, double visibleHeight);
// A logo of w x h scaled down (never up) to fit a 64-point box at (8, rowY + 6), centred in it.
platform::Rect logoRect(double rowY, double width, double height);

} // namespace RinkListLayout
