/*
 * Compares imageStatusText with the exact text for each state listed: no status and idle read the
 * same, and failures put their detail on further lines, a response code followed by its phrase in
 * lower case.
 */
#include "media/ImageStatusText.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageStatusText, EachStateOfTheFileHasItsText) {
    const std::pair<std::optional<DownloadStatus>, std::string> cases[] = {
        {std::nullopt, "No Image"},
        {DownloadStatus::idle(), "No Image"},
        {DownloadStatus::requested(), "Download in progress..."},
        {DownloadStatus::invalidData(), "Not a valid image"},
        {DownloadStatus::noResponse("Connection refused"), "Download Failed\nConnection refused"},
        {DownloadStatus::invalidResponse(404), "Download Error\n404\nnot found"},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(imageStatusText(status), text);
}

} // namespace
