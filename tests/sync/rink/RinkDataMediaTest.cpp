/*
 * Runs photo and document downloads against a scripted server and checks what ends up in memory,
 * on disk and in the error log. Tests first get a rink with both collections read, then call a
 * getter, which returns nothing and starts a request, and let the work settle before looking at
 * the outcome. The folder syncs are the second half of the cycle: they reset failed versions, drop
 * entries whose stored file no longer fits the listing, and delete files of unlisted records. The
 * rink is held in a fixture member, because teardown has to wait until nothing else holds it.
 */
#include "RinkDataFixture.h"
#include "RinkFileEncoder.h"

#include "support/NotificationRecorder.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Doc.h"
#include "sync/records/Photo.h"

#include <thread>

using namespace fixture;
namespace fs = std::filesystem;

namespace {

// Media files are published below the server's base URL, outside the rink's data path.
const std::string photos = "photos/101/";
const std::string documents = "documents/101/";

// The three bytes are neither a picture nor a PDF; the tests using this look only at names and at
// whether a file survives. A failed assertion leaves this helper, not the calling test.
void writeFile(const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(platform::FileManager::writeFileAtomically(file, {1, 2, 3}));
}

} // namespace

class RinkMediaTest : public RinkDataTest {
protected:
    void TearDown() override {
        // A completion after an error re-arms the timer through the main thread, holding the store:
        // the store goes (and closes its connections) before the server stops.
        if (rink) {
            // A count of 1 means that only the member still holds the store. Running the loop lets
            // queued main-thread work finish and drop its references. A test that has moved the
            // rink away leaves the member null and skips the wait.
            EXPECT_TRUE(support::runLoopUntil([&] { return rink.use_count() == 1; }));
        }
        rink.reset();
        RinkDataTest::TearDown();
    }

    // A rink shown in a window whose collections are cached and read.
    std::shared_ptr<RinkData> shownRink() {
        // The refresh comes before the two reads, and settling lets what they started end before
        // the lists are checked. The checks are EXPECTs because an ASSERT cannot be used in a
        // function that returns a value, so a failure here does not stop the test.
        rink = RinkData::create(rinkID);
        refresh(*rink);
        rink->readPhotoCollectionFile();
        rink->readDocCollectionFile();
        settle(*rink);
        EXPECT_TRUE(rink->photoListCache());
        EXPECT_TRUE(rink->documentListCache());
        return rink;
    }

    std::shared_ptr<RinkData> rink;
    fs::path servedMedia(const std::string& path) const { return serverRoot(served.path()) / path; }
    // Gives the path as the server sees it, for scripting and counting: photos + "12-2.jpg"
    // becomes "/glissara/photos/101/12-2.jpg".
    std::string mediaPath(const std::string& path) const { return "/glissara/" + path; }
    // Versions count from 1 and the cache from 0, so version 2 reads index 1. A version beyond the
    // end counts as idle: with an empty cache, version 1 fails the test 1 <= 0. Version 0 must not
    // be passed, as it would pass the size check and then index far outside the vector.
    static DownloadStatus statusOf(const Photo& photo, int version) {
        return std::size_t(version) <= photo.versionCache.size()
                   ? photo.versionCache[std::size_t(version - 1)].downloadStatus
                   : DownloadStatus::idle();
    }
    // Covers the preview images only; the state of the PDF itself is in docDownloadStatus.
    static DownloadStatus statusOf(const Doc& doc, int version) {
        return std::size_t(version) <= doc.versionCache.size()
                   ? doc.versionCache[std::size_t(version - 1)].downloadStatus
                   : DownloadStatus::idle();
    }
};

TEST_F(RinkMediaTest, APhotoVersionIsFetchedOnceKeptAndStoredWithItsAnnouncedDate) {
    shownRink();
    const auto photo = rink->photoForID(12);
    // The answer is held back, so that the request is still under way when it is asked for again.
    server.hold(mediaPath(photos + "12-2.jpg"));
    // Created after the collections have settled, so that only the notifications of this download
    // are counted.
    support::NotificationRecorder recorder({NotificationName::photoImageChanged});
    EXPECT_FALSE(photo->image(2));
    EXPECT_EQ(statusOf(*photo, 2), DownloadStatus::requested());
    // The version is already marked as requested, so this second call must not send another
    // request; the count of 1 below depends on it.
    EXPECT_FALSE(photo->image(2));
    server.release(mediaPath(photos + "12-2.jpg"));
    settle(*rink);
    EXPECT_EQ(server.count(mediaPath(photos + "12-2.jpg")), 1);
    ASSERT_TRUE(photo->image(2));
    EXPECT_EQ(statusOf(*photo, 2), DownloadStatus::idle());
    const fs::path cached = rinkFolder() / "Photos" / "12-2.jpg";
    EXPECT_EQ(bytesOf(cached), bytesOf(servedMedia(photos + "12-2.jpg")));
    // Version 2 is versions[1]. The stored file takes the date announced in the collection, not
    // the time of the download, and the folder sync later compares the two.
    EXPECT_EQ(fileModificationDate(cached), photo->versions[1].fileDate);
    EXPECT_FALSE(rink->refreshState().mismatchError);
    EXPECT_EQ(recorder.received().size(), 2u); // requested, then the image
    for (const auto& notification : recorder.received()) {
        EXPECT_EQ(notification.object, rink.get());
        EXPECT_EQ(*notification.value<std::int64_t>("photoID"), 12);
    }
}

TEST_F(RinkMediaTest, AFailedDownloadKeepsItsStatusUntilTheNextFolderSync) {
    shownRink();
    const auto photo = rink->photoForID(12);
    const auto doc = rink->docForID(5);
    // The closures let photo versions, previews and the PDF go through one loop, although their
    // getters and status fields differ.
    struct Case {
        const char* name;
        std::string path;
        support::FixtureServer::Answer reply;
        std::function<void()> ask;
        std::function<DownloadStatus()> status;
        DownloadStatus expected;
        ErrorCode code; // of the rink: invalid data replaces a server error
        std::string logged;
    };
    // Each row uses a different file, so all four failures are still in place for the sync below.
    // The 404 comes first because the rink's code moves from serverError to invalidData and is
    // expected to stay there. The last body starts like a PDF, so looking at the header alone
    // would not be enough to refuse it.
    const Case cases[] = {
        {"404", photos + "12-1.jpg", answer(404, ""), [&] { photo->image(1); },
         [&] { return statusOf(*photo, 1); }, DownloadStatus::invalidResponse(404), ErrorCode::serverError,
         "12-1.jpg\n404 - not found"},
        {"no image", photos + "12-2.jpg", answer(200, "not a picture"), [&] { photo->image(2); },
         [&] { return statusOf(*photo, 2); }, DownloadStatus::invalidData(), ErrorCode::invalidData,
         "Invalid data for photo 12-2.jpg"},
        {"preview no image", documents + "5-1.png", answer(200, "not a picture"),
         [&] { doc->versionImage(1); }, [&] { return statusOf(*doc, 1); }, DownloadStatus::invalidData(),
         ErrorCode::invalidData, "Invalid data for document thumbnail 5-1.png"},
        {"pdf that is no pdf", documents + "5.pdf", answer(200, "%PDF- not really"), [&] { doc->document(); },
         [&] { return doc->docDownloadStatus; }, DownloadStatus::invalidData(), ErrorCode::invalidData,
         "Invalid data for document 5.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.script(mediaPath(c.path), c.reply);
        c.ask();
        settle(*rink);
        EXPECT_EQ(c.status(), c.expected);
        EXPECT_EQ(rink->errorCode(), c.code);
        EXPECT_NE(rink->errorLog().find(c.logged), std::string::npos) << rink->errorLog();
        // The normal answer has to be back before the retry at the end, which expects a real
        // image.
        server.unscript(mediaPath(c.path));
    }
    // A body that was refused must not reach the disk either.
    EXPECT_FALSE(fs::exists(rinkFolder() / "Photos" / "12-2.jpg"));
    EXPECT_FALSE(fs::exists(rinkFolder() / "Documents" / "5.pdf"));

    // The getters do not ask again while a version is failed.
    EXPECT_FALSE(photo->image(1));
    settle(*rink);
    // The single request is the one from the loop; the failed status blocked the call just above.
    EXPECT_EQ(server.count(mediaPath(photos + "12-1.jpg")), 1);

    support::NotificationRecorder recorder(
        {NotificationName::photoImageChanged, NotificationName::docChanged});
    rink->syncPhotoFiles();
    rink->syncDocumentFiles();
    // The notifications and status changes are looked at only after the main thread has run what
    // the syncs queued for it.
    support::drainMainThread();
    EXPECT_EQ(statusOf(*photo, 1), DownloadStatus::idle());
    EXPECT_EQ(statusOf(*photo, 2), DownloadStatus::idle());
    EXPECT_EQ(statusOf(*doc, 1), DownloadStatus::idle());
    EXPECT_EQ(doc->docDownloadStatus, DownloadStatus::idle());
    EXPECT_FALSE(recorder.received().empty());
    // Nothing is in memory yet, but with the status back at idle this call asks the server again,
    // and the image is there once the rink has settled.
    EXPECT_FALSE(photo->image(1));
    settle(*rink);
    EXPECT_TRUE(photo->image(1));
}

TEST_F(RinkMediaTest, AnImageOfAnotherSizeIsShownAndStoredAndBringsTheNextRefreshForward) {
    shownRink();
    const auto photo = rink->photoForID(14);
    // Photo 14 is answered with the bytes of photo 12: a valid picture whose size is not the one
    // listed for photo 14.
    server.script(mediaPath(photos + "14-1.jpg"),
                  answer(200, textOf(bytesOf(servedMedia(photos + "12-2.jpg")))));
    photo->image(1);
    settle(*rink);
    EXPECT_TRUE(photo->image(1));
    EXPECT_EQ(fileModificationDate(rinkFolder() / "Photos" / "14-1.jpg"), photo->versions[0].fileDate);
    EXPECT_EQ(rink->errorCode(), ErrorCode::noError);
    EXPECT_EQ(rink->errorLog(), "");
    // A wrong size is not treated as an error, so code and log stay clear. It only sets this flag,
    // which makes the timer fire 1800 seconds, half an hour, after publicationTime.
    EXPECT_TRUE(rink->refreshState().mismatchError);
    rink->setRefreshTimer();
    EXPECT_EQ(rink->refreshTimer()->fireDate(), publicationTime + 1800);

    // The next folder sync finds the stored file's size wrong and drops the image, which is then fetched
    // again.
    server.unscript(mediaPath(photos + "14-1.jpg"));
    rink->syncPhotoFiles();
    // Looks into the cache entry directly, because calling image(1) would already start the new
    // request.
    EXPECT_FALSE(photo->versionCache.at(0).image);
    EXPECT_FALSE(photo->image(1));
    settle(*rink);
    EXPECT_TRUE(photo->image(1));
    // One request brought the wrong image, and one followed after the sync had dropped it.
    EXPECT_EQ(server.count(mediaPath(photos + "14-1.jpg")), 2);
}

TEST_F(RinkMediaTest, APdfIsKeptOnTheMainThreadAndStored) {
    shownRink();
    const auto doc = rink->docForID(5);
    server.hold(mediaPath(documents + "5.pdf"));
    EXPECT_FALSE(doc->document());
    EXPECT_EQ(doc->docDownloadStatus, DownloadStatus::requested());
    server.release(mediaPath(documents + "5.pdf"));
    settle(*rink);
    // Reads the field rather than the getter, to show that the finished download put the PDF there
    // by itself.
    ASSERT_TRUE(doc->cachedDocument);
    EXPECT_TRUE(doc->cachedDocument->isValid());
    EXPECT_EQ(doc->docDownloadStatus, DownloadStatus::idle());
    EXPECT_EQ(fileModificationDate(rinkFolder() / "Documents" / "5.pdf"), doc->docFileDate);
    // The getter hands out the very same object, and the count shows that it sent no second
    // request.
    EXPECT_EQ(doc->document(), doc->cachedDocument);
    EXPECT_EQ(server.count(mediaPath(documents + "5.pdf")), 1);
}

TEST_F(RinkMediaTest, PdfsDroppedOnTheSessionThreadAreReleasedOnTheMainThread) {
    shownRink();
    // Returns a weak reference, so that the test does not keep the PDF alive. The local doc goes
    // when the lambda ends, which leaves the store's own records as holders.
    const auto pdfOf = [&](std::int64_t docID) {
        const auto doc = rink->docForID(docID);
        EXPECT_FALSE(doc->document());
        settle(*rink);
        EXPECT_TRUE(doc->cachedDocument);
        return std::weak_ptr<const platform::PdfDocument>(doc->cachedDocument);
    };
    // A received collection replaces the documents that hold the PDF.
    const auto replaced = pdfOf(5);
    // The new collection lists document 5 again, so that pdfOf(5) can be used a second time below.
    // The join returns before the main loop runs: if the PDF is still alive then, its release was
    // left to the main thread.
    std::thread([&] { rink->handleDocCollectionFile(docCollectionBody(publicationTime, {5}, {})); }).join();
    EXPECT_FALSE(replaced.expired());
    EXPECT_TRUE(support::runLoopUntil([&] { return replaced.expired(); }));

    // The last reference to the store goes on another thread (or on a writer's, once the save of
    // the PDF has ended).
    const auto held = pdfOf(5);
    // The move empties the member, so the thread drops the test's only reference, and TearDown
    // finds nothing to wait for.
    std::thread([store = std::move(rink)]() mutable { store.reset(); }).join();
    EXPECT_FALSE(held.expired());
    EXPECT_TRUE(support::runLoopUntil([&] { return held.expired(); }));
}

TEST_F(RinkMediaTest, WithoutAServerFolderNothingIsAskedFor) {
    shownRink();
    rink->setPhotosFolder("");
    const auto photo = rink->photoForID(12);
    EXPECT_FALSE(photo->image(1));
    settle(*rink);
    // The status stays idle instead of turning into a failure, so no folder sync is needed to
    // clear it.
    EXPECT_EQ(statusOf(*photo, 1), DownloadStatus::idle());
    EXPECT_EQ(server.count(mediaPath(photos + "12-1.jpg")), 0);
    EXPECT_TRUE(rink->refreshState().requestedFiles.empty());
}

TEST_F(RinkMediaTest, ServerFolderNamesCanOnlyNameFilesBelowTheServer) {
    shownRink();
    struct Case {
        const char* folder;
        std::optional<std::string> requested; // none: refused
    };
    // A space is escaped as %20 while a slash stays a separator. A "." or ".." segment is refused
    // wherever it stands: alone, at the start or in the middle.
    const Case cases[] = {
        {"photos 101", "/glissara/photos%20101/12-1.jpg"},
        {"photos/101", "/glissara/photos/101/12-1.jpg"},
        {"..", std::nullopt},
        {"photos/../../etc", std::nullopt},
        {"./photos", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Each row must start as if nothing had been asked. An image or a failed status left by
        // the row before would keep image(1) from sending a request.
        server.clear();
        fs::remove(rinkFolder() / "Photos" / "12-1.jpg");
        rink->setPhotosFolder(c.folder);
        const auto photo = rink->photoForID(12);
        {
            // The test changes the record behind the store's back, so it takes the store's lock.
            // The braces give it up before the getter runs.
            std::lock_guard guard(rink->storeLock());
            photo->versionCache.clear();
        }
        photo->image(1);
        settle(*rink);
        if (c.requested) {
            ASSERT_EQ(server.requests().size(), 1u);
            EXPECT_EQ(server.requests()[0].path, *c.requested);
        } else {
            EXPECT_TRUE(server.requests().empty());
            // A refused name counts as a failed download, unlike an empty folder name, which
            // leaves the version idle.
            EXPECT_EQ(statusOf(*photo, 1), DownloadStatus::noResponse("Invalid URL"));
            EXPECT_NE(rink->errorLog().find("Invalid URL"), std::string::npos);
        }
        EXPECT_TRUE(rink->refreshState().requestedFiles.empty());
    }
}

TEST_F(RinkMediaTest, ThePhotoFolderSyncDropsStaleImagesAndRemovesFilesOfUnlistedPhotos) {
    shownRink();
    const auto photo = rink->photoForID(12);
    photo->image(1);
    photo->image(2);
    settle(*rink);
    ASSERT_TRUE(photo->versionCache.at(0).image && photo->versionCache.at(1).image);
    const fs::path folder = rinkFolder() / "Photos";
    // Half a second off the announced date is enough to make version 2 stale, while version 1
    // keeps its date and its image.
    ASSERT_TRUE(
        platform::FileManager::setModificationDate(folder / "12-2.jpg", photo->versions[1].fileDate + 0.5));
    // Only 99-1.jpg reads as a version of a photo, number 99, that is not listed. The others have
    // no photo number or another extension, so the sync must leave them alone.
    for (const char* name : {"99-1.jpg", "cover.jpg", "99-1.png", "x-y.jpg"})
        writeFile(folder / name);

    support::NotificationRecorder recorder({NotificationName::photoImageChanged});
    rink->syncPhotoFiles();
    support::drainMainThread();
    EXPECT_TRUE(photo->versionCache.at(0).image);
    EXPECT_FALSE(photo->versionCache.at(1).image);
    EXPECT_EQ(photo->versionCache.at(1).downloadStatus, DownloadStatus::idle());
    // The one notification belongs to the dropped image; deleting 99-1.jpg announces nothing.
    ASSERT_EQ(recorder.received().size(), 1u);
    EXPECT_EQ(*recorder.received()[0].value<std::int64_t>("photoID"), 12);
    struct Case {
        const char* name;
        bool kept;
    };
    // The stale 12-2.jpg stays on disk although its image left memory, since photo 12 is still
    // listed.
    for (const Case& c : {Case{"99-1.jpg", false}, Case{"cover.jpg", true}, Case{"99-1.png", true},
                          Case{"x-y.jpg", true}, Case{"12-1.jpg", true}, Case{"12-2.jpg", true}})
        EXPECT_EQ(fs::exists(folder / c.name), c.kept) << c.name;
}

TEST_F(RinkMediaTest, TheDocumentFolderSyncRemovesFilesOfUnlistedDocumentsAndDropsAStalePdf) {
    shownRink();
    const auto doc = rink->docForID(5);
    doc->document();
    settle(*rink);
    ASSERT_TRUE(doc->cachedDocument);
    const fs::path folder = rinkFolder() / "Documents";
    // Two seconds off the announced date make the PDF in memory stale.
    ASSERT_TRUE(platform::FileManager::setModificationDate(folder / "5.pdf", doc->docFileDate + 2));
    // Document 7 is not listed, so its PDF and its preview go. 5-1.png belongs to a listed
    // document, and 7.txt has an extension that the sync does not handle.
    for (const char* name : {"7.pdf", "7-3.png", "5-1.png", "notes.txt", "7.txt"})
        writeFile(folder / name);

    support::NotificationRecorder recorder({NotificationName::docChanged});
    rink->syncDocumentFiles();
    support::drainMainThread();
    EXPECT_FALSE(doc->cachedDocument);
    ASSERT_EQ(recorder.received().size(), 1u);
    EXPECT_EQ(*recorder.received()[0].value<std::int64_t>("docID"), 5);
    struct Case {
        const char* name;
        bool kept;
    };
    for (const Case& c : {Case{"7.pdf", false}, Case{"7-3.png", false}, Case{"5-1.png", true},
                          Case{"5.pdf", true}, Case{"notes.txt", true}, Case{"7.txt", true}})
        EXPECT_EQ(fs::exists(folder / c.name), c.kept) << c.name;
}

TEST_F(RinkMediaTest, AFolderSyncWithoutACollectionRemovesNothing) {
    rink = RinkData::create(rinkID);
    refresh(*rink);
    // The collections are not cached, and the server does not give them either.
    server.script(serverPath("photoCollection.b1"), answer(404, ""));
    server.script(serverPath("docCollection.b1"), answer(404, ""));
    for (const char* file : {"Photos/12-1.jpg", "Photos/99-1.jpg", "Documents/5.pdf", "Documents/7-1.png"})
        writeFile(rinkFolder() / file);
    rink->syncPhotoFiles();
    rink->syncDocumentFiles();
    settle(*rink);
    EXPECT_FALSE(rink->photoListCache());
    EXPECT_FALSE(rink->documentListCache());
    EXPECT_EQ(requests("photoCollection.b1"), 1);
    // A missing list is not an empty one. 99-1.jpg is removed when a collection without photo 99
    // is known, but here nothing tells which files are unlisted, so all of them stay.
    for (const char* file : {"Photos/12-1.jpg", "Photos/99-1.jpg", "Documents/5.pdf", "Documents/7-1.png"})
        EXPECT_TRUE(fs::exists(rinkFolder() / file)) << file;
}

TEST_F(RinkMediaTest, LooseImageAndPdfFilesOfTheRinkFolderAreRemovedAtQuit) {
    rink = RinkData::create(rinkID);
    for (const char* file : {"a.jpg", "b.png", "c.pdf", "main.b1", "d.jpeg", "Photos/12-1.jpg"})
        writeFile(rinkFolder() / file);
    // A directory whose name ends like an image must survive, so the extension alone does not
    // decide.
    fs::create_directories(rinkFolder() / "folder.png");
    rink->removeLooseCacheFiles();
    struct Case {
        const char* name;
        bool kept;
    };
    // Only files directly in the rink folder ending in .jpg, .png or .pdf go. Photos/12-1.jpg lies
    // one level deeper, and .jpeg is not one of the endings.
    for (const Case& c :
         {Case{"a.jpg", false}, Case{"b.png", false}, Case{"c.pdf", false}, Case{"main.b1", true},
          Case{"d.jpeg", true}, Case{"Photos/12-1.jpg", true}, Case{"folder.png", true}})
        EXPECT_EQ(fs::exists(rinkFolder() / c.name), c.kept) << c.name;
}
