#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The counts the pane header shows, as decimal numbers without separators.
namespace PaneHeaderText {

// The gallery's count: empty while the rink has no album list.
std::string albumCount(std::optional<std::size_t> albums);
std::string photoCount(std::size_t photos);
// The single photo's place: "3 of 12".
std::string photoPlace(std::size_t index, std::size_t photos);
// "Page 2 of 7" for the page at index 1.
std::string pagePlace(int index, int pages);
std::string albumTitle(const std::string& title);

} // namespace PaneHeaderText
