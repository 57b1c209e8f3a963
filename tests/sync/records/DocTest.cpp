/*
 * Exercises how a Doc finds its PDF and its preview images: from memory first, then from a file
 * under Documents whose size matches and whose date is within a second of the announced one, and
 * otherwise by a request to the store. The fake store records the requests without delivering
 * anything, so a test can compare the list with what it expects. The remaining tests cover the
 * change notifications, the view count, and the release of memory once a document is no longer
 * shown and its expiration has come.
 */
#include "sync/records/Doc.h"
#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "support/FakeRinkStore.h"
#include "support/ImageFixture.h"
#include "support/NotificationRecorder.h"
#include "support/PdfFixture.h"
#include "support/TemporaryFolder.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"

#include <gtest/gtest.h>

using platform::Data;
using platform::Image;
using platform::TimeInterval;
using support::FakeRinkStore;

namespace {

// The half second and the offsets added to it (0.5, 0.875, 1.125) are exact in binary, so sums
// near the one-second limit carry no rounding error.
constexpr TimeInterval announced = 757382400.5;

class DocTest : public testing::Test {
protected:
    // Announces a PDF and three previews but writes no files. Unless a test calls writePdf() or
    // saveFile(), whatever the document returns must have been put in memory.
    std::shared_ptr<Doc> makeDoc(std::int64_t pdfSize = 1000, TimeInterval pdfDate = announced) {
        std::vector<ImageVersion> previews;
        for (int n = 1; n <= 3; ++n)
            previews.push_back({{50.0 * n, 60.0 * n}, 100, announced});
        return std::make_shared<Doc>(7, "Rules", "Club rules", 2, pdfSize, pdfDate, previews, store);
    }
    // Returns the true byte count, which has to be passed to makeDoc() for the file to be
    // accepted.
    std::int64_t writePdf(TimeInterval date) {
        const Data pdf = support::pdfWithPages(2);
        EXPECT_TRUE(saveFile(pdf, "7.pdf", folder.path() / "Documents", date));
        return static_cast<std::int64_t>(pdf.size());
    }
    // The width serves as a mark that tells which cached picture came back.
    static std::shared_ptr<const Image> pictureOfWidth(int width) {
        return std::make_shared<const Image>(support::encodedImage(width, 10, "PNG"));
    }
    // A PDF request carries 0 in the last field, where a preview request carries its version
    // number.
    const FakeRinkStore::Request pdfRequest{"document", "7.pdf", 0};

    // Declared before the store, whose initializer reads the folder's path.
    support::TemporaryFolder folder;
    std::shared_ptr<FakeRinkStore> store = std::make_shared<FakeRinkStore>(folder.path());
};

TEST_F(DocTest, APreviewFromASmallerVersionIsAnnouncedAsScaledUp) {
    const struct {
        int inMemory;
        int asked;
        const char* printed;
    } cases[] = {{1, 3, "scaling up a smaller image\n"}, {3, 1, ""}};
    // Neither case has a file, so the picture in memory is returned in place of the asked one, and
    // the asked version is still requested. With version 1 in memory and 3 asked, the message is
    // printed; with 3 in memory and 1 asked, nothing is.
    for (const auto& c : cases) {
        store->requests.clear();
        const auto doc = makeDoc();
        doc->setVersionImage(pictureOfWidth(c.inMemory), c.inMemory);
        testing::internal::CaptureStdout();
        const auto image = doc->versionImage(c.asked);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), c.inMemory);
        EXPECT_EQ(store->requests, (std::vector<FakeRinkStore::Request>{
                                       {"thumbnail", "7-" + std::to_string(c.asked) + ".png", c.asked}}));
    }
}

TEST_F(DocTest, ReadsAPreviewFromItsPngFile) {
    const Data png = support::encodedImage(80, 90, "PNG");
    ASSERT_TRUE(saveFile(png, "7-2.png", folder.path() / "Documents", announced + 0.5));
    // The empty first entry only takes up version 1, so that the real preview becomes version 2
    // and matches the file 7-2.png.
    const auto doc = std::make_shared<Doc>(
        7, "", "", 1, 0, 0, std::vector<ImageVersion>{{}, {{80, 90}, std::int64_t(png.size()), announced}},
        store);
    const auto image = doc->versionImage(2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelHeight(), 90);
    EXPECT_TRUE(store->requests.empty());
}

TEST_F(DocTest, ReadsThePdfWithinOneSecondOfItsDateAndKeepsIt) {
    const std::int64_t size = writePdf(announced + 0.875);
    const auto doc = makeDoc(size);
    const auto pdf = doc->document();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pageCount(), 2);
    // With the file gone, the second call can succeed only from memory, and the same pointer shows
    // that nothing was decoded again.
    ASSERT_TRUE(platform::FileManager::removeItem(folder.path() / "Documents" / "7.pdf"));
    EXPECT_EQ(doc->document(), pdf);
    EXPECT_TRUE(store->requests.empty());
}

TEST_F(DocTest, AnUnusablePdfIsRequestedOnlyWhileIdle) {
    testing::internal::CaptureStdout();
    const std::int64_t size = writePdf(announced);
    // Each case breaks one condition: the first file is 1.125 seconds older than announced, just
    // over the limit, and the second is one byte shorter than announced.
    const struct {
        const char* what;
        std::int64_t announcedSize;
        TimeInterval announcedDate;
    } unusable[] = {{"stale", size, announced + 1.125}, {"other size", size + 1, announced}};
    for (const auto& c : unusable) {
        store->requests.clear();
        const auto doc = makeDoc(c.announcedSize, c.announcedDate);
        EXPECT_FALSE(doc->document()) << c.what;
        EXPECT_EQ(store->requests, std::vector{pdfRequest}) << c.what;

        // A failed download is not asked for again by the next redraw.
        store->requests.clear();
        // Any status but idle holds the request back, whether the download is still running or has
        // failed.
        for (const DownloadStatus& status :
             {DownloadStatus::requested(), DownloadStatus::invalidResponse(404),
              DownloadStatus::noResponse("offline"), DownloadStatus::invalidData()}) {
            doc->docDownloadStatus = status;
            EXPECT_FALSE(doc->document());
        }
        EXPECT_TRUE(store->requests.empty()) << c.what;
    }
    // Here size and date both match but the bytes are no PDF, so the file passes those checks,
    // fails in decoding and is requested like a missing one.
    ASSERT_TRUE(saveFile(Data(size, 'x'), "7.pdf", folder.path() / "Documents", announced));
    store->requests.clear();
    EXPECT_FALSE(makeDoc(size)->document());
    EXPECT_EQ(store->requests, std::vector{pdfRequest});
    testing::internal::GetCapturedStdout();
}

TEST_F(DocTest, SettingTheCachedPdfPostsOnlyAChange) {
    support::NotificationRecorder recorder{NotificationName::docChanged};
    const auto doc = makeDoc();
    const auto pdf = std::make_shared<const platform::PdfDocument>(support::pdfWithPages(1));
    EXPECT_TRUE(doc->setCachedDocument(pdf));
    // Setting the same pointer again is no change. The four notifications counted below come from
    // the first set, the image, the status and the explicit postChanged().
    EXPECT_FALSE(doc->setCachedDocument(pdf));
    EXPECT_EQ(doc->cachedDocument, pdf);
    doc->setVersionImage(pictureOfWidth(2), 2);
    doc->setVersionStatus(DownloadStatus::invalidData(), 1);
    doc->postChanged();
    ASSERT_EQ(recorder.received().size(), 4u);
    for (const auto& n : recorder.received()) {
        EXPECT_EQ(n.object, store->sender.get());
        EXPECT_EQ(*n.value<std::int64_t>("docID"), 7);
    }
    EXPECT_EQ(doc->versionCache[0].downloadStatus, DownloadStatus::invalidData());
}

TEST_F(DocTest, FreeMemoryDropsThePdfAndPreviewsOnlyWhenUnshownAndExpired) {
    const TimeInterval now = announced;
    const struct {
        std::int64_t viewCount;
        std::optional<TimeInterval> expiration;
        bool freed;
    } cases[] = {
        {0, now, true},           {0, now - 5, true},  {0, now + 1, false},
        {0, std::nullopt, false}, {1, now - 5, false},
    };
    for (const auto& c : cases) {
        const auto doc = makeDoc();
        doc->setCachedDocument(std::make_shared<const platform::PdfDocument>(support::pdfWithPages(1)));
        doc->setVersionImage(pictureOfWidth(1), 1);
        doc->setVersionStatus(DownloadStatus::requested(), 2);
        doc->viewCount = c.viewCount;
        doc->cacheExpiration = c.expiration;
        // Created after the setters above, whose notifications would otherwise be counted. Freeing
        // memory itself posts nothing for a Doc.
        support::NotificationRecorder recorder{NotificationName::docChanged};
        testing::internal::CaptureStdout();
        doc->freeMemory(now);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.freed ? "free: Doc 7 Rules Club rules\n" : "");
        EXPECT_EQ(!doc->cachedDocument, c.freed);
        EXPECT_EQ(!doc->versionCache[0].image, c.freed);
        // Freeing drops the images but keeps the download status, so a running download is not
        // requested a second time.
        EXPECT_EQ(doc->versionCache[1].downloadStatus, DownloadStatus::requested());
        EXPECT_EQ(doc->cacheExpiration, c.freed ? std::nullopt : c.expiration);
        EXPECT_TRUE(recorder.received().empty());
    }
}

TEST_F(DocTest, CountsItsViewsLikeAPhoto) {
    const auto doc = makeDoc();
    platform::Clock::setNow(announced);
    doc->startShowing();
    doc->stopShowing();
    EXPECT_EQ(doc->viewCount, 0);
    EXPECT_EQ(doc->cacheExpiration, announced + 1800);
    // The set time is shared by the whole process, so later tests would see it if it were left in
    // place.
    platform::Clock::setNow(std::nullopt);
}

} // namespace
