/*
 * Exercises how a Photo answers a request for one of its numbered versions. It looks in memory,
 * then for a file with the announced size and a date within a second of the announced one; failing
 * both, it asks the store for a download if that version is idle and returns another version from
 * memory if it can. Versions count from 1, while versionCache is indexed from 0 and grows only as
 * far as the highest version touched. The later tests cover notifications from a worker thread and
 * the expiry that starts when the last view stops showing the photo.
 */
#include "sync/records/Photo.h"
#include "platform/core/Clock.h"
#include "support/EventLoop.h"
#include "support/FakeRinkStore.h"
#include "support/ImageFixture.h"
#include "support/NotificationRecorder.h"
#include "support/TemporaryFolder.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"

#include <climits>
#include <gtest/gtest.h>
#include <thread>

using platform::Data;
using platform::Image;
using platform::TimeInterval;
using support::FakeRinkStore;

namespace {

constexpr TimeInterval announced = 757382400.5;

class PhotoTest : public testing::Test {
protected:
    // Runs even when a failed ASSERT leaves a test early, so a fixed clock does not leak into the
    // next test.
    void TearDown() override { platform::Clock::setNow(std::nullopt); }

    // Version n is (100 n) x (50 n) pixels; its file is written only when asked.
    std::vector<ImageVersion> versions(std::initializer_list<int> withFiles,
                                       TimeInterval fileDateOffset = 0) {
        std::vector<ImageVersion> all;
        for (int n = 1; n <= 3; ++n) {
            // Encoded even for versions without a file, because the announced size must be the
            // true one for a file to be accepted.
            const Data bytes = support::encodedImage(100 * n, 50 * n, "JPEG");
            all.push_back({{100.0 * n, 50.0 * n}, static_cast<std::int64_t>(bytes.size()), announced});
            if (std::find(withFiles.begin(), withFiles.end(), n) == withFiles.end()) continue;
            EXPECT_TRUE(saveFile(bytes, "12-" + std::to_string(n) + ".jpg", folder.path() / "Photos",
                                 announced + fileDateOffset));
        }
        return all;
    }
    std::shared_ptr<Photo> makePhoto(std::vector<ImageVersion> offered) {
        return std::make_shared<Photo>(12, "Ice", "Fresh ice", std::move(offered), store);
    }
    // These pictures are as wide as their version number in most tests, while those read from
    // files are 100 times that, so the width tells the source too.
    static std::shared_ptr<const Image> pictureOfWidth(int width) {
        return std::make_shared<const Image>(support::encodedImage(width, 10, "PNG"));
    }
    static FakeRinkStore::Request photoRequest(int n) {
        return {"photo", "12-" + std::to_string(n) + ".jpg", n};
    }

    support::TemporaryFolder folder;
    std::shared_ptr<FakeRinkStore> store = std::make_shared<FakeRinkStore>(folder.path());
};

TEST_F(PhotoTest, ReadsAVersionFileWithinOneSecondOfItsDateAndWithItsSize) {
    // The tolerance holds in both directions: a file may be older or newer than announced by less
    // than a second.
    for (const TimeInterval offset : {0.0, 0.875, -0.875}) {
        store->requests.clear();
        const auto photo = makePhoto(versions({2}, offset));
        support::NotificationRecorder recorder{NotificationName::photoImageChanged};
        const auto image = photo->image(2);
        ASSERT_TRUE(image) << offset;
        EXPECT_EQ(image->pixelWidth(), 200);
        // Asking for version 2 grew the cache to two entries, leaving an empty one for version 1.
        ASSERT_EQ(photo->versionCache.size(), 2u);
        EXPECT_EQ(photo->versionCache[1].image, image);
        EXPECT_TRUE(photo->versionCache[1].downloadStatus.isIdle());
        EXPECT_FALSE(photo->versionCache[0].image);
        EXPECT_TRUE(store->requests.empty());
        // A version read from its file is handed straight to the caller, so no change is posted
        // for it.
        EXPECT_TRUE(recorder.received().empty());
        EXPECT_EQ(photo->image(2), image);
    }
}

TEST_F(PhotoTest, AStaleMissingOrUndecodableFileIsRequested) {
    testing::internal::CaptureStdout();
    // Both files are dated 1.125 seconds after the announced date, which makes version 1 stale as
    // it stands.
    auto offered = versions({1, 2}, 1.125);
    offered[1].fileDate += 1.125; // version 2 has the right date but the wrong size
    offered[1].fileSize += 1;
    ASSERT_TRUE(saveFile(Data{'n', 'o', 't'}, "12-3.jpg", folder.path() / "Photos", announced));
    // Three bytes is the true size of the text file, so version 3 passes the date and size checks
    // and fails only in decoding.
    offered[2].fileSize = 3;
    const auto photo = makePhoto(offered);
    for (int n = 1; n <= 3; ++n) {
        store->requests.clear();
        EXPECT_FALSE(photo->image(n)) << n;
        EXPECT_EQ(store->requests, std::vector{photoRequest(n)}) << n;
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(PhotoTest, RequestsOnlyWhileTheVersionIsIdle) {
    const auto photo = makePhoto(versions({}));
    const DownloadStatus busy[] = {DownloadStatus::requested(), DownloadStatus::invalidResponse(404),
                                   DownloadStatus::noResponse("offline"), DownloadStatus::invalidData()};
    for (const DownloadStatus& status : busy) {
        photo->setDownloadStatus(status, 1);
        EXPECT_FALSE(photo->image(1));
    }
    EXPECT_TRUE(store->requests.empty());
    // Going back to idle is what allows a new request; a failed status stays in force until
    // someone resets it.
    photo->setDownloadStatus(DownloadStatus::idle(), 1);
    EXPECT_FALSE(photo->image(1));
    EXPECT_EQ(store->requests, std::vector{photoRequest(1)});
}

TEST_F(PhotoTest, FallsBackToALargerThenASmallerVersionInMemory) {
    const struct {
        std::vector<int> inMemory;
        int asked;
        int answered; // 0: none
    } cases[] = {
        {{1}, 3, 1}, {{2, 3}, 1, 2}, {{1, 3}, 2, 3}, {{1, 2}, 3, 2}, {{}, 2, 0}, {{3}, 3, 3},
    };
    for (const auto& c : cases) {
        store->requests.clear();
        const auto photo = makePhoto(versions({}));
        for (const int n : c.inMemory)
            photo->setCachedImage(pictureOfWidth(n), n);
        const auto image = photo->image(c.asked);
        EXPECT_EQ(image ? image->pixelWidth() : 0, c.answered) << c.asked;
        // A substitute does not replace the download: the asked version is requested unless it is
        // itself in memory.
        const bool inMemory = std::find(c.inMemory.begin(), c.inMemory.end(), c.asked) != c.inMemory.end();
        EXPECT_EQ(store->requests.size(), inMemory ? 0u : 1u);
    }
}

TEST_F(PhotoTest, AVersionOutsideTheOfferedOnesIsNoneAndTouchesNothing) {
    support::NotificationRecorder recorder{NotificationName::photoImageChanged};
    const auto photo = makePhoto(versions({}));
    // Three versions are offered, so 0 and 4 are the nearest invalid numbers. The two extremes
    // would overflow if the number were shifted by one before its range is checked.
    for (const int n : {0, -1, 4, INT_MAX, INT_MIN}) {
        EXPECT_FALSE(photo->image(n));
        photo->setCachedImage(pictureOfWidth(5), n);
        photo->setDownloadStatus(DownloadStatus::requested(), n);
    }
    EXPECT_TRUE(photo->versionCache.empty());
    EXPECT_TRUE(store->requests.empty());
    EXPECT_TRUE(recorder.received().empty());
}

TEST_F(PhotoTest, TheSettersPostTheChangeWithTheStoreAndThePhotoID) {
    support::NotificationRecorder recorder{NotificationName::photoImageChanged};
    const auto photo = makePhoto(versions({}));
    const auto picture = pictureOfWidth(7);
    // The setters run on a worker, so their notifications reach the recorder only when the event
    // loop below runs.
    std::thread([&] {
        photo->setCachedImage(picture, 3);
        photo->setDownloadStatus(DownloadStatus::invalidData(), 3);
    }).join();
    ASSERT_TRUE(support::runLoopUntil([&] { return recorder.received().size() == 2; }));
    for (const auto& n : recorder.received()) {
        EXPECT_EQ(n.object, store->sender.get());
        EXPECT_EQ(*n.value<std::int64_t>("photoID"), 12);
    }
    ASSERT_EQ(photo->versionCache.size(), 3u);
    EXPECT_EQ(photo->versionCache[2].image, picture);
    EXPECT_EQ(photo->versionCache[2].downloadStatus, DownloadStatus::invalidData());
}

TEST_F(PhotoTest, ExpiresHalfAnHourAfterTheLastViewStopsShowingIt) {
    const auto photo = makePhoto(versions({}));
    platform::Clock::setNow(announced);
    // Views are counted, so with two started and one stopped the photo is still shown and gets no
    // expiration.
    photo->startShowing();
    photo->startShowing();
    photo->stopShowing();
    EXPECT_EQ(photo->viewCount(), 1);
    EXPECT_FALSE(photo->cacheExpiration());
    platform::Clock::setNow(announced + 100);
    photo->stopShowing();
    EXPECT_EQ(photo->viewCount(), 0);
    // The half hour runs from the last stop, at 100 seconds, and not from the first one.
    EXPECT_EQ(photo->cacheExpiration(), announced + 100 + 1800);
    // A new view cancels the pending expiration.
    photo->startShowing();
    EXPECT_FALSE(photo->cacheExpiration());
}

TEST_F(PhotoTest, FreesItsImagesOnlyWhenUnshownAndExpired) {
    // The views shown and stopped before the check, the last stop at `stoppedAt`.
    const struct {
        int shown;
        int stopped;
        TimeInterval stoppedAt;
        std::optional<TimeInterval> expiration;
        bool freed;
    } cases[] = {
        {1, 1, announced - 1800, announced, true},      {1, 1, announced - 1801, announced - 1, true},
        {1, 1, announced - 1799, announced + 1, false}, {0, 0, announced, std::nullopt, false},
        {2, 1, announced - 3600, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto photo = makePhoto(versions({}));
        photo->setCachedImage(pictureOfWidth(1), 1);
        photo->setDownloadStatus(DownloadStatus::requested(), 2);
        // Fixes the time that stopShowing() reads; the time of the check is passed to freeMemory()
        // separately.
        platform::Clock::setNow(c.stoppedAt);
        for (int i = 0; i < c.shown; ++i)
            photo->startShowing();
        for (int i = 0; i < c.stopped; ++i)
            photo->stopShowing();
        support::NotificationRecorder recorder{NotificationName::photoImageChanged};
        photo->freeMemory(announced);
        EXPECT_EQ(!photo->versionCache[0].image, c.freed);
        // Unlike a Doc, a Photo posts a change when its images are freed.
        EXPECT_EQ(recorder.received().size(), c.freed ? 1u : 0u);
        EXPECT_EQ(photo->versionCache[1].downloadStatus, DownloadStatus::requested());
        // The expiration outlives the freeing, where a Doc clears its own.
        EXPECT_EQ(photo->cacheExpiration(), c.expiration);
    }
}

} // namespace
