#include "platform/core/FileManager.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

using platform::Data;
using platform::FileManager;

namespace {

constexpr std::size_t size = 1 << 20;

// Starts the writer on the file in the mode.
pid_t startWriter(const std::filesystem::path& file, const char* mode) {
    const std::string sizeText = std::to_string(size);
    char* const arguments[] = {const_cast<char*>(GLISSARA_ATOMIC_WRITER), const_cast<char*>(file.c_str()),
                               const_cast<char*>(sizeText.c_str()), const_cast<char*>(mode), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, GLISSARA_ATOMIC_WRITER, nullptr, nullptr, arguments, environ), 0);
    return child;
}

// Kills the writer, started in the mode, at random moments, and checks the file after each kill.
void killWriterRepeatedly(const char* mode) {
    support::TemporaryFolder folder;
    const auto file = folder.path() / "week.b1";
    std::mt19937 random(20);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = startWriter(file, mode);
        ASSERT_GT(child, 0);
        while (round == 0 && !FileManager::fileExists(file))
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        const auto contents = FileManager::readFile(file);
        ASSERT_TRUE(contents);
        ASSERT_EQ(contents->size(), size);
        const std::uint8_t which = contents->front();
        ASSERT_TRUE(which == 'a' || which == 'b');
        EXPECT_EQ(*contents, Data(size, which));
        EXPECT_EQ(FileManager::modificationDate(file), which == 'a' ? 1000.0 : 2000.0);
    }
}

} // namespace

// A writer killed at any moment leaves the file with one of its two complete contents, under
// that content's own date, whether its saves end before the call returns or in the background.
TEST(AtomicWrite, AWriterKilledAtAnyMomentLeavesOneCompleteContentsWithItsDate) {
    for (const char* mode : {"now", "background"}) {
        SCOPED_TRACE(mode);
        killWriterRepeatedly(mode);
    }
}

// The end of the process waits for the saves handed to the writers: the file is there, whole.
TEST(AtomicWrite, AProcessEndingRightAfterABackgroundSaveLeavesTheSavedFile) {
    support::TemporaryFolder folder;
    const auto file = folder.path() / "week.b1";
    const pid_t child = startWriter(file, "exit");
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FileManager::readFile(file), Data(size, 'a'));
    EXPECT_EQ(FileManager::modificationDate(file), 1000.0);
}
