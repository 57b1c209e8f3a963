#pragma once

#include "platform/core/FileLayer.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace support {

// Puts itself in place of the system's file layer while it lives, passes every call on to it and
// records the calls that succeeded, in order.
class RecordingFileLayer final : public platform::FileLayer {
public:
    enum class Call { create, setDate, syncFile, rename, syncFolder, remove };
    struct Entry {
        Call call;
        std::filesystem::path path;
        std::filesystem::path to; // of a rename
        platform::Data contents;  // of a create
        platform::TimeInterval date = 0;
    };

    RecordingFileLayer();
    ~RecordingFileLayer() override;

    std::vector<Entry> entries() const;

    bool create(const std::filesystem::path& file, const platform::Data& contents,
                std::string* error) override;
    bool setDate(const std::filesystem::path& file, platform::TimeInterval date, std::string* error) override;
    bool syncFile(const std::filesystem::path& file, std::string* error) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error) override;
    bool syncFolder(const std::filesystem::path& folder, std::string* error) override;
    bool remove(const std::filesystem::path& file) override;

private:
    bool record(bool done, Entry entry);

    mutable std::mutex mutex;
    std::vector<Entry> recorded;
};

// A file as a crash may leave it: its contents and modification date, none when it is missing.
struct FileState {
    platform::Data contents;
    std::optional<platform::TimeInterval> date; // none: a date nothing was announced with
    bool operator==(const FileState&) const = default;
};
using FolderState = std::map<std::filesystem::path, FileState>;

// Every state that each file may be in after a crash right after the first `count` calls of the
// record, starting from the files as they were before it, under the model: data not yet synced
// may be lost or zeroed, an attribute not yet synced may be lost, and a rename lasts once its
// folder is synced (until then the file may still be the one it replaced).
std::map<std::filesystem::path, std::vector<std::optional<FileState>>>
crashStates(const FolderState& before, const std::vector<RecordingFileLayer::Entry>& record,
            std::size_t count);

} // namespace support
