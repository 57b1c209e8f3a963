/*
 * Builds the short texts of the pane header, with a singular form for one item and places counted
 * from 1.
 */
#include "mainwindow/PaneHeaderText.h"

#include <fmt/format.h>

namespace PaneHeaderText {

std::string albumCount(std::optional<std::size_t> albums) {
    // No value gives an empty text, while a known count of 0 gives "0 Albums".
    if (!albums) return {};
    return *albums == 1 ? "1 Album" : fmt::format("{} Albums", *albums);
}

std::string photoCount(std::size_t photos) {
    return photos == 1 ? "1 Photo" : fmt::format("{} Photos", photos);
}

std::string photoPlace(std::size_t index, std::size_t photos) {
    return fmt::format("{} of {}", index + 1, photos);
}

std::string pagePlace(int index, int pages) {
    return fmt::format("Page {} of {}", index + 1, pages);
}

std::string albumTitle(const std::string& title) {
    return title.empty() ? "(Untitled Album)" : title;
}

} // namespace PaneHeaderText
