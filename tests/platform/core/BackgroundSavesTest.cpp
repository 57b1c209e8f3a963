#include "platform/core/FileLayer.h"
#include "platform/core/FileManager.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

using platform::Data;
using platform::FileLayer;
using platform::FileManager;
namespace fs = std::filesystem;

namespace {

// The system's file layer, except that every file sync waits until the gate opens, and that the
// calls are logged in order, with the renames that are told to fail failing.
class GatedFileLayer final : public FileLayer {
public:
    GatedFileLayer() { FileLayer::setCurrent(this); }
    ~GatedFileLayer() override {
        open();
        FileManager::syncDeferredFolders();
        FileLayer::setCurrent(nullptr);
    }

    void open() {
        {
            std::lock_guard lock(mutex);
            opened = true;
        }
        gate.notify_all();
    }
    void failRenames() {
        std::lock_guard lock(mutex);
        renamesFail = true;
    }
    void note(const std::string& event) {
        std::lock_guard lock(mutex);
        events.push_back(event);
    }
    std::vector<std::string> log() {
        std::lock_guard lock(mutex);
        return events;
    }

    bool create(const fs::path& file, const Data& contents, std::string* error) override {
        return system().create(file, contents, error);
    }
    bool setDate(const fs::path& file, platform::TimeInterval date, std::string* error) override {
        return system().setDate(file, date, error);
    }
    bool syncFile(const fs::path& file, std::string* error) override {
        std::unique_lock lock(mutex);
        gate.wait(lock, [this] { return opened; });
        lock.unlock();
        return system().syncFile(file, error);
    }
    bool rename(const fs::path& from, const fs::path& to, std::string* error) override {
        {
            std::lock_guard lock(mutex);
            if (renamesFail) {
                if (error) *error = "injected failure";
                return false;
            }
        }
        const bool done = system().rename(from, to, error);
        note("rename " + to.filename().string());
        return done;
    }
    bool syncFolder(const fs::path& folder, std::string* error) override {
        note("sync folder " + folder.filename().string());
        return system().syncFolder(folder, error);
    }
    bool remove(const fs::path& file) override { return system().remove(file); }

private:
    std::mutex mutex;
    std::condition_variable gate;
    bool opened = false;
    bool renamesFail = false;
    std::vector<std::string> events;
};

// Runs the look on another thread while the save's sync is held back: a look that does not wait
// for the save returns meanwhile, which the short grace shows; then the gate opens.
void lookWhileHeld(GatedFileLayer& layer, const std::function<void()>& look, const std::string& what) {
    auto looked = std::async(std::launch::async, [&] {
        look();
        layer.note("looked");
    });
    EXPECT_EQ(looked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << what << " did not wait for the save";
    layer.open();
    looked.get();
}

} // namespace

// Every look at a file whose background save is under way (its contents, its date, whether it is
// there, its removal with its folder, a save that must not be overtaken) waits for the save, and
// sees the new file whole.
TEST(BackgroundSaves, EveryLookAtAFileWaitsForItsPendingSave) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> look;
        std::function<void(const fs::path& file)> check;
    };
    const Data saved(4096, 's');
    const Case cases[] = {
        {"a read", [&](const fs::path& file) { EXPECT_EQ(FileManager::readFile(file), saved); }, nullptr},
        {"a date check", [](const fs::path& file) { EXPECT_EQ(FileManager::modificationDate(file), 7.5e8); },
         nullptr},
        {"a size check", [&](const fs::path& file) { EXPECT_EQ(FileManager::fileSize(file), saved.size()); },
         nullptr},
        {"the removal of its folder",
         [](const fs::path& file) { EXPECT_TRUE(FileManager::removeItem(file.parent_path())); },
         [](const fs::path& file) { EXPECT_FALSE(fs::exists(file.parent_path())); }},
        {"a save made at once",
         [](const fs::path& file) { EXPECT_TRUE(FileManager::writeFileAtomically(file, Data{1})); },
         [](const fs::path& file) { EXPECT_EQ(FileManager::readFile(file), Data{1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TemporaryFolder folder;
        const fs::path file = folder.path() / "rink-7" / "main.b1";
        ASSERT_TRUE(FileManager::createDirectory(file.parent_path()));
        GatedFileLayer layer;
        ASSERT_TRUE(FileManager::writeFileInBackground(file, saved, 7.5e8, nullptr));
        lookWhileHeld(
            layer, [&] { c.look(file); }, c.what);
        // The background save's rename came before anything the look did or saw.
        const auto log = layer.log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "rename main.b1");
        if (c.check) c.check(file);
    }
}

// Saves of one file end in the order they were handed over, and the folder sync that makes their
// renames durable follows them all.
TEST(BackgroundSaves, SavesOfAFileEndInOrderBeforeTheirFolderIsSynced) {
    support::TemporaryFolder folder;
    const fs::path first = folder.path() / "venue-1_schedules.b1";
    const fs::path second = folder.path() / "venue-2_schedules.b1";
    GatedFileLayer layer;
    for (std::uint8_t round = 1; round <= 3; ++round) {
        ASSERT_TRUE(FileManager::writeFileInBackground(first, Data(100, round), 1000.0 * round, nullptr));
        ASSERT_TRUE(FileManager::writeFileInBackground(second, Data(10, round), 1000.0 * round, nullptr));
    }
    lookWhileHeld(
        layer, [] { FileManager::syncDeferredFolders(); }, "the folder sync");
    const auto log = layer.log();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[6], "sync folder " + folder.path().filename().string());
    EXPECT_EQ(log[7], "looked");
    EXPECT_EQ(FileManager::readFile(first), Data(100, 3));
    EXPECT_EQ(FileManager::modificationDate(first), 3000.0);
    EXPECT_EQ(FileManager::readFile(second), Data(10, 3));
}

// A save that fails after the call has returned leaves the old file, no temporary, and tells why.
TEST(BackgroundSaves, ALateFailureKeepsTheOldFileAndIsReported) {
    support::TemporaryFolder folder;
    const fs::path file = folder.path() / "main.b1";
    ASSERT_TRUE(FileManager::writeFileAtomically(file, Data{1, 2}, nullptr, 500.0));
    std::promise<std::string> reported;
    {
        GatedFileLayer layer;
        layer.failRenames();
        ASSERT_TRUE(FileManager::writeFileInBackground(
            file, Data{3}, 600.0, [&](const std::string& error) { reported.set_value(error); }));
        layer.open();
        EXPECT_EQ(reported.get_future().get(), "injected failure");
    }
    EXPECT_EQ(FileManager::readFile(file), (Data{1, 2}));
    EXPECT_EQ(FileManager::modificationDate(file), 500.0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"main.b1"});
}

// What the rename would refuse, a folder in the file's place, is refused at once.
TEST(BackgroundSaves, AFolderInTheFilesPlaceIsRefusedAtOnce) {
    support::TemporaryFolder folder;
    const fs::path target = folder.path() / "Photos";
    ASSERT_TRUE(FileManager::createDirectory(target));
    bool lateFailure = false;
    std::string error;
    EXPECT_FALSE(FileManager::writeFileInBackground(
        target, Data{1}, std::nullopt, [&](const std::string&) { lateFailure = true; }, &error));
    EXPECT_FALSE(error.empty());
    FileManager::syncDeferredFolders();
    EXPECT_FALSE(lateFailure);
    EXPECT_TRUE(FileManager::isDirectory(target));
}
