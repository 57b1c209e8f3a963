/*
 * Exercises the helpers that compare, save and describe local files, using real files in a
 * temporary folder. The fixture writes files with a chosen size and date, so comparisons have
 * known values on both sides. Two side channels are checked besides the return values: text that
 * fileMatches prints to standard output, and messages that saveFile sends to the application's
 * error log. That log is set for the whole process, so a test that installs one takes it out
 * again.
 */
#include "sync/local/LocalFiles.h"
#include "platform/core/FileManager.h"
#include "support/TemporaryFolder.h"
#include "sync/local/AppErrorLog.h"

#include <gtest/gtest.h>

using platform::Data;
using platform::FileManager;
using platform::TimeInterval;

namespace {

// 2025-01-01 00:00:00.5 UTC.
constexpr TimeInterval fileDate = 757382400.5;

class LocalFilesTest : public testing::Test {
protected:
    // The date is set after writing, because writing the file gives it a new modification time.
    std::filesystem::path writeFile(const std::string& name, std::size_t size, TimeInterval date) {
        const auto file = folder.path() / name;
        EXPECT_TRUE(FileManager::writeFileAtomically(file, Data(size, 7)));
        EXPECT_TRUE(FileManager::setModificationDate(file, date));
        return file;
    }

    support::TemporaryFolder folder;
};

TEST_F(LocalFilesTest, FileMatchesWithinOneSecondAndTheAnnouncedSize) {
    const auto file = writeFile("12-1.jpg", 1234, fileDate);
    // The offsets are multiples of 1/8 and fileDate ends in .5, so the sums are exact in binary
    // and rounding cannot move a case across the one-second limit. The size has no such tolerance:
    // one byte less is a mismatch.
    const struct {
        TimeInterval offset;
        std::int64_t size;
        bool matches;
    } cases[] = {
        {0, 1234, true},      {0.875, 1234, true},   {-0.875, 1234, true},
        {1.125, 1234, false}, {-1.125, 1234, false}, {0, 1233, false},
    };
    for (const auto& c : cases) {
        // A match must print nothing and a mismatch something. Reading the captured text also ends
        // the capture, which has to happen before the next round starts another.
        testing::internal::CaptureStdout();
        EXPECT_EQ(fileMatches(fileDate + c.offset, c.size, file), c.matches) << c.offset << " " << c.size;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.empty(), c.matches) << printed;
    }
}

TEST_F(LocalFilesTest, FileMatchesDescribesAMismatchInThreeLines) {
    const auto file = writeFile("7.pdf", 1234, fileDate);
    testing::internal::CaptureStdout();
    // The expected date is 757382400.5 − 1.25 = 757382399.25, which is 0.75 seconds before
    // midnight UTC, so day, month and year all change in the printed text.
    EXPECT_FALSE(fileMatches(fileDate - 1.25, 1234, file));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "file date mismatch: " + file.string() +
                                                          "\n"
                                                          "actual   = Wed  1/1/25 12:00:00.500000000 am\n"
                                                          "expected = Tue  12/31/24 11:59:59.250000000 pm\n");
    testing::internal::CaptureStdout();
    // The date agrees here, so only the size is reported.
    EXPECT_FALSE(fileMatches(fileDate, 1000, file));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "file size mismatch: " + file.string() + "\nactual   = 1,234\nexpected = 1,000\n");
}

TEST_F(LocalFilesTest, AMissingFileMatchesNothingSilentlyAndHasNoAttributes) {
    const auto missing = folder.path() / "missing.png";
    testing::internal::CaptureStdout();
    // The announced size is 0, so a missing file must not pass for an empty one.
    EXPECT_FALSE(fileMatches(fileDate, 0, missing));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // This helper answers 0.0 for a missing file, where the next two answer with no value; callers
    // of this one cannot tell absence from a date of 0.
    EXPECT_EQ(fileModificationInterval(missing), 0.0);
    EXPECT_FALSE(fileModificationDate(missing));
    EXPECT_FALSE(fileDateAndSize(missing));

    const auto file = writeFile("main.b1", 42, fileDate);
    EXPECT_EQ(fileModificationInterval(file), fileDate);
    const auto both = fileDateAndSize(file);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->date, fileDate);
    EXPECT_EQ(both->size, 42u);
}

TEST_F(LocalFilesTest, SaveFileCreatesMissingFoldersAndSetsTheExactDate) {
    const auto target = folder.path() / "rink-5" / "Photos";
    const Data body{1, 2, 3, 4};
    // Near 757,382,400 neighbouring doubles are about 119 nanoseconds apart, so the date comes
    // back equal only if the file keeps it far more finely than whole seconds or milliseconds.
    ASSERT_TRUE(saveFile(body, "12-1.jpg", target, fileDate + 0.123456789));
    EXPECT_EQ(FileManager::readFile(target / "12-1.jpg"), body);
    EXPECT_EQ(fileModificationDate(target / "12-1.jpg"), fileDate + 0.123456789);

    // Saving again under the same name must replace the content, so the shorter body leaves
    // nothing of the first four bytes. The date is optional.
    ASSERT_TRUE(saveFile(Data{9}, "12-1.jpg", target, std::nullopt));
    EXPECT_EQ(FileManager::readFile(target / "12-1.jpg"), Data{9});
}

TEST_F(LocalFilesTest, SaveFileLogsWhatFailed) {
    const auto log = std::make_shared<MessageLog>(folder.path(), "error-log", 500, 0700);
    setAppErrorLog(log);
    // A regular file stands where a folder is needed, so creating "rink-5" below it fails.
    const auto blocker = writeFile("blocker", 1, fileDate);
    // A folder already has the name of the file to be saved, so the folder step succeeds and the
    // saving fails.
    ASSERT_TRUE(FileManager::createDirectory(folder.path() / "data" / "busy"));
    const struct {
        std::filesystem::path folder;
        std::string name;
        std::string message;
    } cases[] = {
        {blocker / "rink-5", "main.b1",
         "Unable to create folder: " + (blocker / "rink-5").string() + " \u2014 "},
        {folder.path() / "data", "busy",
         "Unable to save file: " + (folder.path() / "data" / "busy").string() + " \u2014 "},
        {folder.path() / "data", "../escaped.b1", "Unable to save file: "},
        {folder.path() / "data", "/tmp", "Unable to save file: "},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(saveFile(Data{1}, c.name, c.folder, fileDate)) << c.name;
        const auto messages = log->logMessages();
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.back().msg.starts_with(c.message)) << messages.back().msg;
        // The message must go on after the prefix.
        EXPECT_GT(messages.back().msg.size(), c.message.size()) << "with the error's description";
    }
    EXPECT_FALSE(FileManager::fileExists(folder.path() / "escaped.b1"));
    // The log writes into the fixture's temporary folder, so it must not stay installed for later
    // tests.
    setAppErrorLog(nullptr);
}

TEST_F(LocalFilesTest, FolderAndPermissionHelpers) {
    const auto file = writeFile("error-log.b1", 3, fileDate);
    // An existing path counts as success even when it is a regular file, which is left as it is;
    // true does not prove that a folder is there.
    EXPECT_TRUE(createDirectoryIfNeeded(file));
    EXPECT_FALSE(FileManager::isDirectory(file));
    EXPECT_TRUE(createDirectoryIfNeeded(folder.path() / "a" / "b"));
    EXPECT_TRUE(FileManager::isDirectory(folder.path() / "a" / "b"));

    EXPECT_TRUE(setFilePermissions(0700, file));
    EXPECT_EQ(FileManager::permissions(file), 0700);
    std::string error;
    // The error text is asked for through an optional last argument, which the successful call
    // above leaves out.
    EXPECT_FALSE(setFilePermissions(0700, folder.path() / "missing", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
