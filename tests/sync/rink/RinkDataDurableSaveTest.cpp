#include "RinkDataFixture.h"

#include "support/RecordingFileLayer.h"

#include <cmath>

using namespace fixture;
using support::FileState;
using support::FolderState;
using support::RecordingFileLayer;

namespace {

// Every visible file below the folder with its contents and date.
FolderState snapshot(const std::filesystem::path& folder) {
    FolderState files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
        files[entry.path()] = {platform::FileManager::readFile(entry.path()).value_or(Data{}),
                               platform::FileManager::modificationDate(entry.path())};
    }
    return files;
}

// A file the store would trust by the given date: an image within a second of it, a data file
// exactly (the stricter test takes the looser rule for both).
bool trustedBy(const std::optional<TimeInterval>& date, const std::optional<FileState>& state) {
    return date && state && state->date && std::fabs(*state->date - *date) <= 1.0;
}

} // namespace

// A refresh that replaces every cached file, recorded call by call; a crash after any call leaves
// each file as it was, as the refresh left it, or under a date that is not trusted.
TEST_F(RinkDataTest, ACrashAnywhereInARefreshLeavesEachFileOldNewOrUntrusted) {
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    readEverything(*rink);

    support::TemporaryFolder republished;
    PublishOptions options;
    options.publicationTime = publicationTime + 3600;
    options.serverUrl = "http://127.0.0.1:1/glissara";
    std::string error;
    ASSERT_TRUE(publish(GLISSARA_RINK_FIXTURE, republished.path(), options, &error)) << error;
    std::filesystem::remove_all(served.path() / "glissara");
    std::filesystem::copy(republished.path(), served.path(), std::filesystem::copy_options::recursive);
    platform::Clock::setNow(publicationTime + 3600);

    const FolderState before = snapshot(rinkFolder());
    std::vector<RecordingFileLayer::Entry> record;
    {
        RecordingFileLayer recorder;
        refresh(*rink);
        record = recorder.entries();
    }
    const FolderState after = snapshot(rinkFolder());
    ASSERT_FALSE(record.empty());

    std::size_t replaced = 0;
    for (const auto& [path, state] : after)
        if (!before.contains(path) || before.at(path) != state) ++replaced;
    EXPECT_GT(replaced, 3u);
    std::map<std::filesystem::path, int> folderSyncs;
    for (const auto& entry : record)
        if (entry.call == RecordingFileLayer::Call::syncFolder) ++folderSyncs[entry.path];
    for (const auto& [folder, syncs] : folderSyncs)
        EXPECT_EQ(syncs, 1) << folder;

    for (std::size_t point = 0; point <= record.size(); ++point) {
        for (const auto& [path, possible] : support::crashStates(before, record, point)) {
            if (path.filename().string().starts_with(".")) continue;
            const auto old = before.contains(path) ? std::optional(before.at(path)) : std::nullopt;
            const auto now = after.contains(path) ? std::optional(after.at(path)) : std::nullopt;
            for (const auto& state : possible) {
                SCOPED_TRACE(path.string() + " after call " + std::to_string(point));
                const bool trustedAsOld = old && trustedBy(old->date, state);
                const bool trustedAsNew = now && trustedBy(now->date, state);
                if (trustedAsOld || trustedAsNew) {
                    EXPECT_TRUE((trustedAsOld && state == old) || (trustedAsNew && state == now));
                }
                // Once the refresh has ended, every file it saved lasts.
                if (point == record.size()) {
                    EXPECT_TRUE(state == now);
                }
            }
        }
    }
}
