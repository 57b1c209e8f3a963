/*
 * Lays out small folder trees in a temporary folder, runs pruneAppSupportFolder on them and checks
 * two records of the run: the lines it printed and the entries left on disk. make() creates the
 * entries, prune() captures standard output around the call, and tree() lists what survives. Both
 * records are needed, because a line is also printed for a removal that then fails. The printed
 * paths are absolute, so the expected text is put together from the folder's own path.
 */
#include "shell/AppSupportPruning.h"

#include "platform/core/FileManager.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using platform::FileManager;
namespace fs = std::filesystem;

namespace {

class AppSupportPruningTest : public testing::Test {
protected:
    fs::path root() const { return temporary.path(); }

    // Makes each entry below `folder`: a name ending in "/" is a folder, any other a small file.
    static void make(const fs::path& folder, const std::vector<std::string>& entries) {
        // Missing parents are created along the way, so "rink-12/Photos/55.jpg" alone is enough to
        // get both folders. Folders need an entry of their own only when they are to stay empty,
        // such as "logos/junk/".
        for (const std::string& entry : entries) {
            if (entry.ends_with("/")) {
                fs::create_directories(folder / entry);
            } else {
                fs::create_directories((folder / entry).parent_path());
                // The stream is a temporary, so the file is written and closed by the end of this
                // statement, before any pruning looks at it.
                std::ofstream(folder / entry) << "x";
            }
        }
    }

    // Every entry below `folder`, hidden ones included, folders with a trailing "/"; links not followed.
    static std::vector<std::string> tree(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Cuts the folder's path and the separator after it, so "<folder>/rink-12/main.b1"
            // becomes "rink-12/main.b1". This relies on `folder` having no trailing slash; with
            // one, the first letter of each name would be lost.
            const std::string name = entry.path().string().substr(folder.string().size() + 1);
            // is_directory() follows links, so a link to a folder would pass for a folder without
            // the second check.
            names.push_back(entry.is_directory() && !entry.is_symlink() ? name + "/" : name);
        }
        // The iterator gives entries in no particular order; sorting by bytes puts capitals before
        // small letters, and the expected lists are written in that order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The lines that pruning printed.
    static std::string prune(const fs::path& folder) {
        // The capture has to be closed by GetCapturedStdout before another can start, so a call to
        // prune() opens and closes its own.
        testing::internal::CaptureStdout();
        pruneAppSupportFolder(folder);
        return testing::internal::GetCapturedStdout();
    }

    // The temporary folder's own clean-up walks by full paths, which fails for folders deeper than
    // the system's path limit; the file manager's removal does not.
    void TearDown() override {
        // Only the test with the overlong path creates "deep"; for the others there is nothing to
        // do here.
        if (fs::exists(root() / "deep")) {
            EXPECT_TRUE(FileManager::removeItem(root() / "deep"));
        }
    }

    // Each test gets a new fixture and with it a new folder. The member is destroyed after
    // TearDown has run, which is why TearDown can still take "deep" away first.
    support::TemporaryFolder temporary;
};

} // namespace

TEST_F(AppSupportPruningTest, RemovesWhatTheApplicationDoesNotKnowAndPrintsEachRemoval) {
    const fs::path app = root() / "Glissara";
    // Most entries come in pairs that differ in one detail. "defs.b1" stays and "Defs.b1" goes, so
    // case matters, and the test needs a file system that tells the two apart. "rink-3" looks like
    // a rink folder but is a plain file, and goes. "logos/junk/" and "Documents/old/7.jpg" stay,
    // because nothing below those two folders is removed. In Photos, "55-2.jpg" stays while
    // "55.jpg" and "55-thumb.jpg" go.
    make(app, {".DS_Store",
               "application-state",
               "defs.b1",
               "Defs.b1",
               "rinks.b1",
               "rinks2.json",
               "error-log.b1",
               "error-log",
               "rink-3",
               "cache/old/1.jpg",
               "logos/12.png",
               "logos/junk/",
               "rink-12/.hidden",
               "rink-12/main.b1",
               "rink-12/notices.b1",
               "rink-12/photoCollection.b1",
               "rink-12/docCollection.b1",
               "rink-12/master.b1",
               "rink-12/venue-3_week-2024-01-07.b1",
               "rink-12/venue-3_schedules.b1",
               "rink-12/venue-3.json",
               "rink-12/week-1.b1",
               "rink-12/tmp/part.b1",
               "rink-12/Documents/7.pdf",
               "rink-12/Documents/old/7.jpg",
               "rink-12/Photos/.DS_Store",
               "rink-12/Photos/55-2.jpg",
               "rink-12/Photos/55.jpg",
               "rink-12/Photos/55-thumb.jpg",
               "rink-12/Photos/55-2-x.jpg",
               "rink-12/Photos/56-Thumb.jpg",
               "rink-12/Photos/57/"});

    const std::string a = app.string();
    // The order is that of the bytes in the names: "Defs.b1" before "cache", "Photos" before
    // "master.b1", and "55-thumb.jpg" before "55.jpg" because "-" sorts before ".". The indent
    // shows the depth: none at the top, five spaces in a rink folder, eight in Photos. An unknown
    // folder such as "cache" takes one line for all its content. In Photos the wording is "remove
    // file" even for the folder "57".
    EXPECT_EQ(prune(app), "remove file: " + a +
                              "/Defs.b1\n"
                              "remove folder: " +
                              a +
                              "/cache\n"
                              "        remove file: " +
                              a +
                              "/rink-12/Photos/55-thumb.jpg\n"
                              "        remove file: " +
                              a +
                              "/rink-12/Photos/55.jpg\n"
                              "        remove file: " +
                              a +
                              "/rink-12/Photos/57\n"
                              "     remove file: " +
                              a +
                              "/rink-12/master.b1\n"
                              "     remove folder: " +
                              a +
                              "/rink-12/tmp\n"
                              "     remove file: " +
                              a +
                              "/rink-12/venue-3.json\n"
                              "     remove file: " +
                              a +
                              "/rink-12/week-1.b1\n"
                              "remove file: " +
                              a +
                              "/rink-3\n"
                              "remove file: " +
                              a + "/rinks2.json\n");

    // Hidden files stay at all three levels without being mentioned in the output.
    EXPECT_EQ(tree(app), (std::vector<std::string>{".DS_Store",
                                                   "application-state",
                                                   "defs.b1",
                                                   "error-log",
                                                   "error-log.b1",
                                                   "logos/",
                                                   "logos/12.png",
                                                   "logos/junk/",
                                                   "rink-12/",
                                                   "rink-12/.hidden",
                                                   "rink-12/Documents/",
                                                   "rink-12/Documents/7.pdf",
                                                   "rink-12/Documents/old/",
                                                   "rink-12/Documents/old/7.jpg",
                                                   "rink-12/Photos/",
                                                   "rink-12/Photos/.DS_Store",
                                                   "rink-12/Photos/55-2-x.jpg",
                                                   "rink-12/Photos/55-2.jpg",
                                                   "rink-12/Photos/56-Thumb.jpg",
                                                   "rink-12/docCollection.b1",
                                                   "rink-12/main.b1",
                                                   "rink-12/notices.b1",
                                                   "rink-12/photoCollection.b1",
                                                   "rink-12/venue-3_schedules.b1",
                                                   "rink-12/venue-3_week-2024-01-07.b1",
                                                   "rinks.b1"}));
}

TEST_F(AppSupportPruningTest, LinksAreRemovedAsFilesWithoutTouchingWhatTheyPointTo) {
    const fs::path app = root() / "Glissara";
    const fs::path outside = root() / "outside";
    // "master.b1" and "Photos/55.jpg" are names that are removed from a real rink folder, so a
    // pruning that went through the links would show up as losses here.
    make(outside, {"master.b1", "Photos/55.jpg", "keep.txt"});
    make(app, {"rink-12/main.b1"});
    // "rink-9", "logos" and "Photos" are names that are kept as real folders, so it is being a
    // link that condemns them.
    fs::create_directory_symlink(outside, app / "rink-9");
    fs::create_directory_symlink(outside, app / "logos");
    fs::create_symlink(outside / "keep.txt", app / "notes");
    fs::create_directory_symlink(outside / "Photos", app / "rink-12" / "Photos");

    const std::string a = app.string();
    EXPECT_EQ(prune(app), "remove file: " + a +
                              "/logos\n"
                              "remove file: " +
                              a +
                              "/notes\n"
                              "     remove file: " +
                              a +
                              "/rink-12/Photos\n"
                              "remove file: " +
                              a + "/rink-9\n");
    EXPECT_EQ(tree(app), (std::vector<std::string>{"rink-12/", "rink-12/main.b1"}));
    // The targets are complete: only the links themselves were removed.
    EXPECT_EQ(tree(outside), (std::vector<std::string>{"Photos/", "Photos/55.jpg", "keep.txt", "master.b1"}));
}

// A path longer than the system allows cannot be removed by any user, root included: the photo below
// fails, and the pruning stops there.
TEST_F(AppSupportPruningTest, FirstFailedRemovalEndsThePruningSilently) {
    fs::path app = root() / "deep";
    const std::size_t length = 3900; // folder and "/rink-1/Photos" fit, a photo of 255 characters does not
    // The added 2 leaves room for a separator and at least one letter, so the name built below is
    // never empty. Steps of 201 characters end at 3900, or at 3899 if just one character is left
    // over.
    while (app.string().size() + 2 <= length)
        app /= std::string(std::min<std::size_t>(200, length - app.string().size() - 1), 'd');
    // Sorted by name, "a-junk" comes before the failure, while "master.b1" and "z-junk" come after
    // it.
    make(app, {"a-junk", "rink-1/Photos/", "rink-1/master.b1", "z-junk"});
    const fs::path photos = app / "rink-1" / "Photos";
    // 251 digits and ".jpg" make 255 characters, the longest name common file systems take. With
    // the 3900 of the folder, the 14 of "/rink-1/Photos" and a separator, the full path has about
    // 4170, beyond the 4096 that Linux allows.
    const std::string photo = std::string(251, '5') + ".jpg";
    {
        const int folder = ::open(photos.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(folder, 0);
        // The full path is too long to open, so the file is created by its name relative to the
        // open folder.
        const int file = ::openat(folder, photo.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(file, 0);
        ::close(file);
        ::close(folder);
    }

    const std::string a = app.string();
    // The line for the photo is printed although the photo stays, so a printed line announces a
    // removal and does not confirm it.
    EXPECT_EQ(prune(app), "remove file: " + a +
                              "/a-junk\n"
                              "        remove file: " +
                              photos.string() + "/" + photo + "\n");
    EXPECT_EQ(tree(app), (std::vector<std::string>{"rink-1/", "rink-1/Photos/", "rink-1/Photos/" + photo,
                                                   "rink-1/master.b1", "z-junk"}));
}
