/*
 * Checks PhotoImage::inArea, which picks a photo's version for an area and a resolution, asks the
 * store for it, and yields the rectangle to draw in with the image or a status text. The fake
 * store records the requests, which shows the version asked for without a server.
 */
#include "media/PhotoImage.h"

#include "support/FakeRinkStore.h"
#include "support/TemporaryFolder.h"
#include "sync/records/Photo.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class PhotoImageTest : public testing::Test {
protected:
    std::shared_ptr<Photo> photoWith(std::vector<ImageVersion::Size> sizes) {
        std::vector<ImageVersion> versions;
        for (const auto& size : sizes)
            versions.push_back({size, 1000, 0});
        return std::make_shared<Photo>(12, "", "", versions, store);
    }

    // Declared before the store, which is built from its path.
    support::TemporaryFolder folder;
    std::shared_ptr<support::FakeRinkStore> store = std::make_shared<support::FakeRinkStore>(folder.path());
    const platform::Rect area{12, 12, 300, 200};
};

TEST_F(PhotoImageTest, UnusableSizesAreSkippedAndVersionsKeepTheirNumbers) {
    const auto photo = photoWith({{nan, 400}, {0, 200}, {300, 200}, {600, 400}});
    const PhotoImage shown = PhotoImage::inArea(*photo, area, {72, 72});
    ASSERT_EQ(store->requests.size(), 1u);
    // Versions are numbered from 1 with unusable ones counted: the third size is the first usable
    // one, so version 3 is requested.
    EXPECT_EQ(store->requests[0], (support::FakeRinkStore::Request{"photo", "12-3.jpg", 3}));
    EXPECT_EQ(shown.rect, area);
    EXPECT_FALSE(shown.image);
}

TEST_F(PhotoImageTest, WithoutAnImageTheVersionsStatusStandsInForIt) {
    const auto photo = photoWith({{300, 200}, {600, 400}});
    const std::pair<std::optional<DownloadStatus>, std::string> cases[] = {
        {std::nullopt, "No Image"},
        {DownloadStatus::requested(), "Download in progress..."},
        {DownloadStatus::invalidResponse(500), "Download Error\n500\ninternal server error"},
    };
    for (const auto& [status, text] : cases) {
        // The status stays on the photo, so the case without one has to come first. Version 2 is
        // the one this area needs at 144 dpi.
        if (status) photo->setDownloadStatus(*status, 2);
        // 144 dpi needs the 600 x 400 version, drawn at half its size.
        const PhotoImage shown = PhotoImage::inArea(*photo, area, {144, 144});
        EXPECT_EQ(shown.status, text);
        EXPECT_EQ(shown.rect, area);
    }
    const PhotoImage none = PhotoImage::inArea(*photoWith({{nan, nan}}), area, {72, 72});
    EXPECT_EQ(none.status, "No Image");
    EXPECT_TRUE(none.rect.isEmpty());
}

} // namespace
