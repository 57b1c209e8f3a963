/*
 * Three independent passes delete leftovers: unfinished atomic writes, JSON files and rink folders
 * without a store, and an older folder beside the current one. Callers get no result; removals
 * show up in the trace alone. An item whose name, type or age cannot be confirmed stays.
 */
#include "sync/local/AppSupportUpkeep.h"

#include "platform/core/FileManager.h"
#include "platform/core/Trace.h"
#include "sync/files/VenueFileName.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;
using platform::FileManager;

namespace {

// In seconds: 14 * 86400 = 1209600. A folder of exactly this age is still kept.
constexpr platform::TimeInterval olderFolderAge = 1209600; // 14 days

// "rink-12" gives 12; "rink-abc", "rink-1-2" and other names give none.
std::optional<std::int64_t> rinkFolderID(std::string_view name) {
    constexpr std::string_view prefix = "rink-";
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view id = name.substr(prefix.size());
    if (id.find('-') != std::string_view::npos) return std::nullopt;
    return parseDecimalDigits(id);
}

// Compares whole path elements, so "/data/ab" is not within "/data/a", as a plain text prefix
// would have it. A path is within itself. Links are not resolved here, so callers pass resolved
// paths.
bool isWithin(const fs::path& inner, const fs::path& outer) {
    const auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch.first == outer.end();
}

} // namespace

void removeAtomicWriteTemporaries(const fs::path& folder) {
    // Those of saves still under way are no leftovers.
    FileManager::waitForSaves(folder);
    std::error_code code;
    // Errors land in the code instead of being thrown: a folder that cannot be opened skips the
    // loop, and a failed step ends the walk.
    fs::recursive_directory_iterator each(folder, fs::directory_options::skip_permission_denied, code);
    for (; !code && each != fs::recursive_directory_iterator(); each.increment(code)) {
        const fs::directory_entry& entry = *each;
        // Kept apart from the loop's code, so that one file that cannot be examined or removed
        // does not stop the walk.
        std::error_code status;
        if (entry.is_regular_file(status) && !entry.is_symlink(status) &&
            FileManager::isAtomicWriteTemporary(entry.path().filename().string())) {
            platform::trace("removing unfinished write " + entry.path().string() + "\n");
            fs::remove(entry.path(), status);
        }
    }
}

void cleanupAppSupportFolder(const fs::path& folder, const std::function<bool(std::int64_t)>& hasStore) {
    const auto entries = FileManager::contentsOfDirectory(folder);
    if (!entries) return;
    for (const auto& entry : *entries) {
        const fs::path item = folder / entry.name;
        if (!entry.isDirectory) {
            if (item.extension() == ".json" && FileManager::removeItem(item))
                platform::trace("removed file: " + item.string() + "\n");
            continue;
        }
        const auto rinkID = rinkFolderID(entry.name);
        // The order of the tests guards the removal: it is reached only for a name that gave an ID
        // and an ID for which hasStore answers false.
        if (rinkID && !hasStore(*rinkID) && FileManager::removeItem(item))
            platform::trace("removed folder: " + item.string() + "\n");
    }
}

void removeOlderStorageFolder(const fs::path& appSupportFolder, platform::TimeInterval now) {
    fs::path current = appSupportFolder.lexically_normal();
    // A path ending in a slash, such as "/x/App/", has no file name, and its parent would be
    // "/x/App" itself. Dropping the slash first makes the next parent "/x".
    if (!current.has_filename()) current = current.parent_path();
    const fs::path older = current.parent_path() / "Glissara";

    std::error_code code;
    if (fs::symlink_status(older, code).type() != fs::file_type::directory) return;
    const fs::path olderReal = fs::canonical(older, code);
    if (code) return;
    // Resolved paths are compared because a link could place the current folder inside the older
    // one, and removing that would take the live data along. The weak form also accepts a current
    // folder that does not exist yet.
    const fs::path currentReal = fs::weakly_canonical(current, code);
    if (code || isWithin(currentReal, olderReal)) return;

    const fs::path stateFile = older / "application-state";
    if (fs::symlink_status(stateFile, code).type() != fs::file_type::regular) return;
    const auto modified = FileManager::modificationDate(stateFile);
    if (!modified || now - *modified <= olderFolderAge) return;
    platform::trace("Deleting " + older.string() + "\n");
    FileManager::removeItem(older);
}
