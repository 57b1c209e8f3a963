/*
 * Writes an application state to a file, reads it back, and then puts unusable things in the
 * file's place to see how reading and writing fail. Reading has no failure result: it gives an
 * empty dictionary, and the log line is what tells a broken file from a missing one. Writing
 * returns false and logs the system's reason. The tests share one state file path in a temporary
 * folder, and the function from log() gathers the lines in `logged`, which they compare as a
 * whole.
 */
#include "shell/ApplicationStateFile.h"

#include "platform/core/FileManager.h"
#include "platform/core/KeyedArchiver.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::Data;
using platform::FileManager;
using platform::KeyedArchiver;
using platform::Value;
namespace fs = std::filesystem;

namespace {

class ApplicationStateFileTest : public testing::Test {
protected:
    fs::path folder() const { return temporary.path(); }
    // Nothing exists at this path until a test creates it.
    fs::path stateFile() const { return folder() / applicationStateFileName; }

    // Every function returned here appends to the same `logged`, so lines from several calls add
    // up in order. It holds `this` and must not be used after the fixture is gone.
    ErrorLogFunction log() {
        return [this](const std::string& line) { logged.push_back(line); };
    }

    // An archived object with a class name, unlike the plain dictionaries around it. It also
    // brings the date type into the saved state.
    static Value rink(std::int64_t rinkID) {
        return Value::object("RinkData", {{"rinkID", Value::fromInt64(rinkID)},
                                          {"firstWeek", Value::fromUInt32(0x07E80101)},
                                          {"lastViewed", Value::fromDate(7.3e8)}});
    }

    // Covers strings, both integer types, booleans, a double, arrays, nested dictionaries and
    // objects within an array, so a type that changed on its way through the file would break the
    // comparison.
    static Value::Dictionary savedState() {
        return {{"glissaraServerURL", Value::fromString("http://127.0.0.1:8080/")},
                {"updateReminderDueDate", Value::fromUInt32(0x07E8030A)},
                {"currentVersion", Value::fromInt64(0x0005000000090000)},
                {"recentRinks", Value::fromArray({rink(12), rink(40)})},
                {"kioskMode", Value::fromBool(true)},
                {"windowSettings",
                 Value::fromDictionary({{"TodayWindowController",
                                         Value::fromDictionary({{"chimeOption", Value::fromBool(false)}})}})},
                {"openWindows", Value::fromArray({Value::fromDictionary(
                                    {{"className", Value::fromString("MainWindowController")},
                                     {"frame", Value::fromString("10 20 800 600 0 0 1920 1080 ")},
                                     {"previewHeight", Value::fromDouble(120.5)}})})}};
    }

    support::TemporaryFolder temporary;
    std::vector<std::string> logged;
};

} // namespace

TEST_F(ApplicationStateFileTest, WrittenStateReadsBackWithEveryTypeIntact) {
    ASSERT_TRUE(writeApplicationState(stateFile(), savedState(), log()));
    EXPECT_EQ(readApplicationState(stateFile(), log()), savedState());
    EXPECT_TRUE(logged.empty());

    // A second quit replaces the state as a whole.
    const Value::Dictionary next{{"kioskMode", Value::fromBool(false)}};
    // The new state has a single key, so keys of the first one would show up if the two were
    // merged.
    ASSERT_TRUE(writeApplicationState(stateFile(), next, log()));
    EXPECT_EQ(readApplicationState(stateFile(), log()), next);
    EXPECT_TRUE(logged.empty());
}

TEST_F(ApplicationStateFileTest, UnusableFileGivesAnEmptyStateAndOneLogLine) {
    // A valid archive, from which the truncated case takes the first half.
    const Data whole = KeyedArchiver::archivedData(Value::fromDictionary(savedState()));
    struct Case {
        const char* what;
        // No file and an empty file are different cases: the first is normal and logs nothing, the
        // second is an archive that can not be read.
        std::optional<Data> contents; // none: no file at all
        std::string logLine;          // after "Can not read file: " + path + " -- "; empty: nothing logged
    };
    // The last cases are well-formed archives with the wrong content. A rink is accepted inside
    // "recentRinks" but not as the root, and one object of a class that is not allowed discards
    // the whole state, the valid "kioskMode" included.
    const Case cases[] = {
        {"first launch", std::nullopt, ""},
        {"empty", Data{}, "Failed to read archive"},
        {"garbage", Data{'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 'r', 'c', 'h', 'i', 'v', 'e'},
         "Failed to read archive"},
        {"truncated", Data(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)),
         "Failed to read archive"},
        {"root is an array",
         KeyedArchiver::archivedData(Value::fromArray({Value::fromDictionary(savedState())})),
         "Failed to read archive"},
        {"root is null", KeyedArchiver::archivedData(Value()), "Failed to read archive"},
        {"root is a rink store", KeyedArchiver::archivedData(rink(12)), "Failed to read archive"},
        {"object of a class that is not allowed",
         KeyedArchiver::archivedData(
             Value::fromDictionary({{"kioskMode", Value::fromBool(true)},
                                    {"openWindows", Value::object("MainWindowController", {})}})),
         "Failed to read archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects its own line only, so the lines of the case before are dropped.
        logged.clear();
        std::error_code ignored;
        // Removes the file of the case before, without which "first launch" would depend on its
        // place in the list. The error code keeps a failed removal from throwing.
        fs::remove(stateFile(), ignored);
        if (c.contents) {
            ASSERT_TRUE(FileManager::writeFileAtomically(stateFile(), *c.contents));
        }

        EXPECT_TRUE(readApplicationState(stateFile(), log()).empty());
        const std::vector<std::string> expected =
            c.logLine.empty()
                ? std::vector<std::string>{}
                : std::vector<std::string>{"Can not read file: " + stateFile().string() + " -- " + c.logLine};
        EXPECT_EQ(logged, expected);
    }
}

TEST_F(ApplicationStateFileTest, FileThatExistsButCannotBeReadLogsTheReason) {
    // A folder in its place fails to read for every user, root included.
    ASSERT_TRUE(FileManager::createDirectory(stateFile()));
    // Here the line ends with the system's reason, not with "Failed to read archive", since no
    // bytes were obtained to decode.
    EXPECT_TRUE(readApplicationState(stateFile(), log()).empty());
    EXPECT_EQ(logged,
              std::vector<std::string>{"Can not read file: " + stateFile().string() + " -- Is a directory"});
}

TEST_F(ApplicationStateFileTest, FailedWriteLogsTheReasonAndLeavesWhatWasThere) {
    const fs::path missingFolder = folder() / "gone" / applicationStateFileName;
    EXPECT_FALSE(writeApplicationState(missingFolder, savedState(), log()));
    // Writing does not create the missing parent folder.
    EXPECT_FALSE(FileManager::fileExists(missingFolder.parent_path()));

    // A folder in the file's place cannot be replaced: it stays with its content.
    ASSERT_TRUE(FileManager::createDirectory(stateFile() / "inner"));
    EXPECT_FALSE(writeApplicationState(stateFile(), savedState(), log()));
    EXPECT_TRUE(FileManager::isDirectory(stateFile() / "inner"));

    // Nothing cleared the log in between, so it holds one line for each failed write, in the order
    // of the calls.
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Unable to save file: " + missingFolder.string() + " -- No such file or directory",
                          "Unable to save file: " + stateFile().string() + " -- Is a directory"}));
}
