/*
 * Forwards file operations to the system's layer and logs those that succeed, then replays such a
 * log to work out what a crash could leave on disk. The replay keeps numbered inodes apart from
 * the names pointing at them, since contents and names become durable through different calls.
 * Syncs remove uncertainty; what remains after the last replayed call is multiplied out into the
 * possible states of a path.
 */
#include "support/RecordingFileLayer.h"

#include <map>

namespace support {

using Call = RecordingFileLayer::Call;

RecordingFileLayer::RecordingFileLayer() {
    platform::FileLayer::setCurrent(this);
}

RecordingFileLayer::~RecordingFileLayer() {
    platform::FileLayer::setCurrent(nullptr);
}

std::vector<RecordingFileLayer::Entry> RecordingFileLayer::entries() const {
    std::lock_guard lock(mutex);
    return recorded;
}

// The operation has run by the time `done` arrives, outside the lock, so the mutex orders only the
// appends: concurrent calls are logged in the order they get here.
bool RecordingFileLayer::record(bool done, Entry entry) {
    if (done) {
        std::lock_guard lock(mutex);
        recorded.push_back(std::move(entry));
    }
    return done;
}

bool RecordingFileLayer::create(const std::filesystem::path& file, const platform::Data& contents,
                                std::string* error) {
    return record(system().create(file, contents, error), {Call::create, file, {}, contents, 0});
}

bool RecordingFileLayer::setDate(const std::filesystem::path& file, platform::TimeInterval date,
                                 std::string* error) {
    return record(system().setDate(file, date, error), {Call::setDate, file, {}, {}, date});
}

bool RecordingFileLayer::syncFile(const std::filesystem::path& file, std::string* error) {
    return record(system().syncFile(file, error), {Call::syncFile, file, {}, {}, 0});
}

bool RecordingFileLayer::rename(const std::filesystem::path& from, const std::filesystem::path& to,
                                std::string* error) {
    return record(system().rename(from, to, error), {Call::rename, from, to, {}, 0});
}

bool RecordingFileLayer::syncFolder(const std::filesystem::path& folder, std::string* error) {
    return record(system().syncFolder(folder, error), {Call::syncFolder, folder, {}, {}, 0});
}

bool RecordingFileLayer::remove(const std::filesystem::path& file) {
    return record(system().remove(file), {Call::remove, file, {}, {}, 0});
}

namespace {

struct Inode {
    FileState written;
    bool dataDurable = false;
    bool dateDurable = false;

    // Pairs each possible content with each possible date: with neither synced that is 3 x 2 = 6
    // states, with both synced only the written one.
    std::vector<FileState> afterCrash() const {
        std::vector<std::optional<platform::TimeInterval>> dates{written.date};
        if (!dateDurable) dates.push_back(std::nullopt);
        std::vector<platform::Data> contents{written.contents};
        if (!dataDurable) {
            contents.push_back({});
            // The length lasted but the bytes did not, so the file reads as zeros.
            contents.push_back(platform::Data(written.contents.size(), 0));
        }
        std::vector<FileState> states;
        for (const auto& data : contents)
            for (const auto& date : dates)
                states.push_back({data, date});
        return states;
    }
};

} // namespace

std::map<std::filesystem::path, std::vector<std::optional<FileState>>>
crashStates(const FolderState& before, const std::vector<RecordingFileLayer::Entry>& record,
            std::size_t count) {
    std::vector<Inode> inodes;
    std::map<std::filesystem::path, int> names;                  // as the running system sees them
    std::map<std::filesystem::path, std::optional<int>> lasting; // what a synced folder holds
    std::map<std::filesystem::path, std::vector<int>> renamed;   // renames not yet made to last
    for (const auto& [path, state] : before) {
        inodes.push_back({state, true, true});
        names[path] = int(inodes.size()) - 1;
        lasting[path] = int(inodes.size()) - 1;
    }
    // Entries are indexed unchecked, so `count` must not exceed the record's size.
    for (std::size_t i = 0; i < count; ++i) {
        const auto& entry = record[i];
        switch (entry.call) {
        case Call::create:
            // A new file has no announced date to lose, so its date counts as durable until a
            // setDate.
            inodes.push_back({{entry.contents, std::nullopt}, false, true});
            names[entry.path] = int(inodes.size()) - 1;
            break;
        case Call::setDate:
            // `at` throws for a path that was neither there before nor made earlier in the record.
            inodes[names.at(entry.path)].written.date = entry.date;
            inodes[names.at(entry.path)].dateDurable = false;
            break;
        case Call::syncFile:
            inodes[names.at(entry.path)].dataDurable = true;
            inodes[names.at(entry.path)].dateDurable = true;
            break;
        case Call::rename: {
            const int inode = names.at(entry.path);
            names.erase(entry.path);
            names[entry.to] = inode;
            renamed[entry.to].push_back(inode);
            // A target that did not exist may still be missing after the crash; one that did keeps
            // its old inode here.
            if (!lasting.contains(entry.to)) lasting[entry.to] = std::nullopt;
            break;
        }
        case Call::syncFolder:
            for (auto it = renamed.begin(); it != renamed.end();) {
                if (it->first.parent_path() != entry.path) {
                    ++it;
                    continue;
                }
                // Of several renames onto one path, the sync makes the latest last.
                lasting[it->first] = it->second.back();
                it = renamed.erase(it);
            }
            break;
        case Call::remove:
            names.erase(entry.path);
            break;
        }
    }
    std::map<std::filesystem::path, std::vector<std::optional<FileState>>> states;
    // Only paths from `before` and rename targets are reported; a file that was just created is
    // left out.
    for (const auto& [path, inode] : lasting) {
        auto& possible = states[path];
        // With old file A in place and renames of B and C pending, the path may hold A, B or C.
        std::vector<std::optional<int>> candidates{inode};
        if (const auto found = renamed.find(path); found != renamed.end())
            candidates.insert(candidates.end(), found->second.begin(), found->second.end());
        for (const auto& candidate : candidates) {
            if (!candidate) {
                possible.push_back(std::nullopt);
                continue;
            }
            for (const FileState& state : inodes[*candidate].afterCrash())
                possible.push_back(state);
        }
    }
    return states;
}

} // namespace support
