#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The local file system: whole-file reads and atomic writes, folders, and the
// attributes (size, permissions, modification date) that the cache is trusted by.
// Every attribute is read from the disk at each call; nothing is cached.
// Operations that can fail answer false or none and, when `error` is given,
// describe the failure there.
class FileManager final {
public:
    struct Entry {
        std::string name;
        bool isDirectory = false; // false for a symbolic link, whatever it points to
    };

    static std::optional<Data> readFile(const std::filesystem::path& file, std::string* error = nullptr);

    // Writes a temporary file in the same folder, gives it the date when one is given, syncs it
    // and renames it over `file`, then syncs the folder, so that readers see either the old or the
    // complete new contents, and a crash leaves no new contents under a date it would be trusted by.
    // The folder must exist.
    static bool writeFileAtomically(const std::filesystem::path& file, const Data& contents,
                                    std::string* error = nullptr,
                                    std::optional<TimeInterval> date = std::nullopt);
    // The same save, but only the dated temporary file is written here: its sync and rename run on
    // writer threads while the caller goes on, and the rename is made durable by the next
    // syncDeferredFolders. Until the save has ended, every call here about the file (or about a
    // folder holding it) waits for it, so nobody sees the file half saved. A failure that late
    // leaves the old file and is described to `failed`, on a writer thread.
    static bool writeFileInBackground(const std::filesystem::path& file, const Data& contents,
                                      std::optional<TimeInterval> date,
                                      std::function<void(const std::string& error)> failed,
                                      std::string* error = nullptr);
    // Returns once no background save into the folder, or below it, is pending.
    static void waitForSaves(const std::filesystem::path& folder);
    // True for the name of such a temporary file (".<name>.<16 hex digits>"), which an
    // interrupted write leaves behind.
    static bool isAtomicWriteTemporary(std::string_view name);
    // Waits for the background saves handed over before, then syncs, once each, the folders that
    // they and new folders changed since the last call.
    static void syncDeferredFolders();

    // Creates the folder and its missing parents (the new entry made durable with the deferred
    // folder syncs); true when a folder is there already.
    static bool createDirectory(const std::filesystem::path& folder, std::string* error = nullptr);

    // Removes a file, a symbolic link (never what it points to) or a folder tree.
    // A missing item is a failure.
    static bool removeItem(const std::filesystem::path& item, std::string* error = nullptr);

    // The folder's entries by name, without hidden ones (names starting with "."); a file whose
    // first background save is under way is not listed yet.
    static std::optional<std::vector<Entry>> contentsOfDirectory(const std::filesystem::path& folder,
                                                                 std::string* error = nullptr);

    // Both follow a symbolic link at `item`.
    static bool fileExists(const std::filesystem::path& item);
    static bool isDirectory(const std::filesystem::path& item);

    static std::optional<std::uint64_t> fileSize(const std::filesystem::path& file);

    static bool setPermissions(const std::filesystem::path& item, std::uint16_t mode,
                               std::string* error = nullptr);
    static std::optional<std::uint16_t> permissions(const std::filesystem::path& item);

    // Nanosecond file times: a date set here reads back as the same double for every
    // date from April 2001 on (and as the nearest nanosecond before that).
    static bool setModificationDate(const std::filesystem::path& item, TimeInterval date,
                                    std::string* error = nullptr);
    static std::optional<TimeInterval> modificationDate(const std::filesystem::path& item);
};

} // namespace platform
