/*
 * Exercises file operations on a real disk, inside a temporary folder that each test gets for
 * itself. Files are made through the file manager or directly with streams and links, then checked
 * through the file manager, the standard library or stat. The direct routes matter where the file
 * manager's own answer would hide a mistake, as with leftover hidden files, links and nanosecond
 * times. Failures are expected as false or an empty optional, and several tests also require an
 * error text.
 */
#include "platform/core/FileManager.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>

using platform::Data;
using platform::FileManager;
namespace fs = std::filesystem;

namespace {

class FileManagerTest : public testing::Test {
protected:
    // An empty name gives the temporary folder itself, which is how the tests list its whole
    // content.
    fs::path path(const std::string& name) const { return fs::path(folder.path().toStdString()) / name; }

    // Every name in a folder, hidden ones included.
    static std::vector<std::string> allNames(const fs::path& where) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The stream is a temporary, closed at the end of the statement, so the one byte is on disk
    // when this returns.
    static void touch(const fs::path& file) { std::ofstream(file) << "x"; }

    // Removes itself and its content when the fixture is destroyed after each test.
    QTemporaryDir folder;
};

TEST_F(FileManagerTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
    const fs::path file = path("main.b1");
    ASSERT_TRUE(FileManager::writeFileAtomically(file, Data{1, 2, 3, 4}));
    // The second content is shorter on purpose: if old bytes survived, the size would be 4 instead
    // of 2.
    ASSERT_TRUE(FileManager::writeFileAtomically(file, Data{9, 8}));

    EXPECT_EQ(FileManager::readFile(file), (Data{9, 8}));
    EXPECT_EQ(FileManager::fileSize(file), 2u);
    // The list includes hidden names, so a temporary file left by the write would show up here.
    EXPECT_EQ(allNames(file.parent_path()), std::vector<std::string>{"main.b1"});

    // Empty data is a valid content: reading it back gives an empty Data, which differs from the
    // nullopt of a failed read.
    ASSERT_TRUE(FileManager::writeFileAtomically(file, Data{}));
    EXPECT_EQ(FileManager::readFile(file), Data{});
}

TEST_F(FileManagerTest, WriteIntoAMissingFolderFailsCleanly) {
    const fs::path missing = path("no-such-folder");
    std::string error;
    EXPECT_FALSE(FileManager::writeFileAtomically(missing / "file", Data{1}, &error));
    EXPECT_FALSE(error.empty());
    // The write must not create the missing parent, nor leave anything in the folder above it.
    EXPECT_FALSE(FileManager::fileExists(missing));
    EXPECT_TRUE(allNames(path("")).empty());
}

TEST_F(FileManagerTest, WriteOverAFolderFailsAndKeepsIt) {
    const fs::path target = path("Photos");
    // The target holds a subfolder, so the check below shows that its content survives the refused
    // write as well.
    ASSERT_TRUE(FileManager::createDirectory(target / "inner"));
    EXPECT_FALSE(FileManager::writeFileAtomically(target, Data{1}));
    EXPECT_TRUE(FileManager::isDirectory(target / "inner"));
    EXPECT_EQ(allNames(path("")), std::vector<std::string>{"Photos"});
}

TEST_F(FileManagerTest, ReadOfAMissingFileReportsTheError) {
    std::string error;
    EXPECT_EQ(FileManager::readFile(path("missing"), &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST_F(FileManagerTest, CreateDirectoryMakesParentsAndAcceptsAnExistingFolder) {
    const fs::path deep = path("rink-7/Photos/2024");
    ASSERT_TRUE(FileManager::createDirectory(deep));
    EXPECT_TRUE(FileManager::isDirectory(deep));
    touch(deep / "keep");
    // Creating a folder that is already there counts as success and must leave its content alone.
    EXPECT_TRUE(FileManager::createDirectory(deep));
    EXPECT_TRUE(FileManager::fileExists(deep / "keep"));

    touch(path("plain"));
    std::string error;
    // A plain file in the way is an error, both as the target itself and as a parent of it.
    EXPECT_FALSE(FileManager::createDirectory(path("plain"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileManager::createDirectory(path("plain/below")));
}

TEST_F(FileManagerTest, RemoveTreeRemovesLinksButNotWhatTheyPointTo) {
    const fs::path outside = path("outside");
    ASSERT_TRUE(FileManager::createDirectory(outside / "deeper"));
    touch(outside / "precious");
    touch(outside / "deeper" / "also");

    const fs::path tree = path("rink-3");
    ASSERT_TRUE(FileManager::createDirectory(tree / "Photos" / "album"));
    touch(tree / "main.b1");
    touch(tree / "Photos" / "album" / ".hidden");
    // One link to a folder and one to a file lie inside the tree. A removal that followed them
    // would delete the entries in outside, which the checks below look for.
    fs::create_directory_symlink(outside, tree / "Photos" / "link-to-outside");
    fs::create_symlink(outside / "precious", tree / "link-to-file");

    ASSERT_TRUE(FileManager::removeItem(tree));
    // symlink_status looks at the entry itself. A plain exists would follow a link and answer for
    // its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "precious"));
    EXPECT_TRUE(fs::exists(outside / "deeper" / "also"));

    // A link given directly goes as a link.
    fs::create_directory_symlink(outside, path("direct-link"));
    ASSERT_TRUE(FileManager::removeItem(path("direct-link")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("direct-link"))));
    EXPECT_TRUE(fs::exists(outside / "precious"));

    ASSERT_TRUE(FileManager::removeItem(outside / "precious"));
    EXPECT_FALSE(fs::exists(outside / "precious"));

    std::string error;
    // Removing something that does not exist is a failure with an error text, not a silent
    // success.
    EXPECT_FALSE(FileManager::removeItem(path("missing"), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileManagerTest, ListingSkipsHiddenEntriesAndTellsFoldersFromLinks) {
    ASSERT_TRUE(FileManager::createDirectory(path("Documents")));
    ASSERT_TRUE(FileManager::createDirectory(path(".cache")));
    touch(path("main.b1"));
    touch(path(".main.b1.0123456789abcdef"));
    // The link leads to a real folder, yet the listing must report it with isDirectory false, so a
    // caller that descends into folders does not leave the tree through it.
    fs::create_directory_symlink(path("Documents"), path("linked"));

    const auto entries = FileManager::contentsOfDirectory(path(""));
    ASSERT_TRUE(entries);
    std::vector<std::pair<std::string, bool>> seen;
    for (const auto& entry : *entries)
        seen.emplace_back(entry.name, entry.isDirectory);
    const std::vector<std::pair<std::string, bool>> expected{
        {"Documents", true}, {"linked", false}, {"main.b1", false}};
    // The result is compared without sorting it here, so the listing itself must come in this
    // order, with upper case before lower case.
    EXPECT_EQ(seen, expected);

    EXPECT_EQ(FileManager::contentsOfDirectory(path("missing")), std::nullopt);
}

TEST_F(FileManagerTest, AttributesOfAMissingFileAreNone) {
    const fs::path missing = path("missing");
    EXPECT_FALSE(FileManager::fileExists(missing));
    EXPECT_FALSE(FileManager::isDirectory(missing));
    EXPECT_EQ(FileManager::fileSize(missing), std::nullopt);
    EXPECT_EQ(FileManager::permissions(missing), std::nullopt);
    EXPECT_EQ(FileManager::modificationDate(missing), std::nullopt);
    // The setters must fail on a missing file rather than create it.
    EXPECT_FALSE(FileManager::setModificationDate(missing, 7.5e8));
    EXPECT_FALSE(FileManager::setPermissions(missing, 0700));
}

TEST_F(FileManagerTest, PermissionsReadBackAsSet) {
    const fs::path file = path("error-log.b1");
    touch(file);
    // Every mode keeps read and write access for the owner. Each pass must replace the previous
    // mode entirely: 0600 after 0644 has to clear the read bits of group and others.
    for (const std::uint16_t mode : {0700, 0644, 0600, 0755}) {
        ASSERT_TRUE(FileManager::setPermissions(file, mode));
        EXPECT_EQ(FileManager::permissions(file), mode);
    }
}

TEST_F(FileManagerTest, ModificationDatesReadBackExactly) {
    const fs::path file = path("notices.b1");
    touch(file);
    // File times hold whole nanoseconds. From 2^23 seconds on, neighbouring doubles are at least
    // 1.86 ns apart, so rounding to a nanosecond moves a date by less than half a step and it can
    // be recovered exactly. The last case lies before 2001 with a fraction: its Unix time is
    // 878307199.625, stored as second 878307199 plus 625000000 ns, because the nanosecond part
    // cannot be negative.
    const double cases[] = {
        7.5e8 + 0.123456789,
        7.5e8,
        8388608.0 + 1.0 / 3.0, // 2^23, the smallest date exact for every double
        1.0e9 + 0.999999999,
        1.999999999e9 + 0.5,
        std::nextafter(7.3e8, 0.0),
        -978307200.0 + 0.25, // the Unix epoch
        -1.0e8 - 0.375,
    };
    for (const double date : cases) {
        ASSERT_TRUE(FileManager::setModificationDate(file, date)) << date;
        // The comparison is exact on purpose, and hexfloat prints every bit, so a difference in
        // the last place is visible.
        EXPECT_EQ(FileManager::modificationDate(file), date) << std::hexfloat << date;
    }

    // The fixed seed repeats the same dates on every run with the same library, so a failure can
    // be reproduced.
    std::mt19937_64 random(20240303);
    std::uniform_real_distribution<double> realistic(8388608.0, 2.0e9);
    for (int i = 0; i < 20000; ++i) {
        const double date = realistic(random);
        ASSERT_TRUE(FileManager::setModificationDate(file, date));
        ASSERT_EQ(FileManager::modificationDate(file), date) << std::hexfloat << date;
    }
}

TEST_F(FileManagerTest, EarlyDatesKeepTheNearestNanosecond) {
    // Before 2^23 seconds doubles lie closer than a nanosecond: the file holds the nearest one.
    const fs::path file = path("early");
    touch(file);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> early(-8388608.0, 8388608.0);
    for (int i = 0; i < 2000; ++i) {
        const double date = early(random);
        ASSERT_TRUE(FileManager::setModificationDate(file, date));
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // Nanoseconds from 2001, computed in integers; 978307200 is the number of seconds from
        // 1970 to 2001. A date of -0.25 is stored as second 978307199 plus 750000000 ns, which
        // gives -250000000 here.
        const long long stored = (info.st_mtim.tv_sec - 978307200LL) * 1000000000LL + info.st_mtim.tv_nsec;
        ASSERT_EQ(stored, std::llroundl(static_cast<long double>(date) * 1e9L)) << std::hexfloat << date;
    }
}

TEST_F(FileManagerTest, DatesAreReadFromTheDiskEveryTime) {
    const fs::path file = path("main.b1");
    touch(file);
    ASSERT_TRUE(FileManager::setModificationDate(file, 7.5e8));
    ASSERT_EQ(FileManager::modificationDate(file), 7.5e8);

    // Changed behind the file manager's back: 2024-01-01 00:00:00.5 UTC.
    const timespec times[2] = {{0, UTIME_OMIT}, {1704067200, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    // The expected date is 725760000.5. A value remembered from the earlier call would still be
    // 7.5e8.
    EXPECT_EQ(FileManager::modificationDate(file), 1704067200.5 - 978307200.0);
}

TEST_F(FileManagerTest, DatesOutsideTheFileTimeRangeAreRefused) {
    const fs::path file = path("main.b1");
    touch(file);
    // None of these fits a file time in seconds, and converting such a double to an integer is
    // undefined in C++, so the range has to be checked before the conversion.
    for (const double date : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
        std::string error;
        EXPECT_FALSE(FileManager::setModificationDate(file, date, &error)) << date;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
