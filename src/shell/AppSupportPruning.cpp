#include "shell/AppSupportPruning.h"

#include "platform/core/FileManager.h"
#include "platform/core/Trace.h"
#include "shell/ApplicationStateFile.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

using platform::FileManager;
namespace fs = std::filesystem;

namespace {

// "error-log" is the error log's older file: it is kept until "error-log.b1" has been saved once.
constexpr std::array<std::string_view, 5> topLevelFiles{applicationStateFileName, "rinks.b1", "defs.b1",
                                                        "error-log.b1", "error-log"};
constexpr std::array<std::string_view, 4> rinkFiles{"main.b1", "notices.b1", "photoCollection.b1",
                                                    "docCollection.b1"};

bool isOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

// Prints the line, then removes the entry; false when the removal failed.
bool removeEntry(const fs::path& item, std::string_view line) {
    platform::trace(std::string(line) + item.string() + "\n");
    return FileManager::removeItem(item);
}

// Photo files are named photo ID, "-", version number and an extension; a name of one part, or of
// a second part "thumb", is an older form. Names only: folders are judged the same way.
bool isCurrentPhotoName(const std::string& name) {
    const std::string stem = fs::path(name).stem().string();
    const auto dash = stem.find('-');
    if (dash == std::string::npos) return false;
    return std::string_view(stem).substr(dash + 1) != "thumb";
}

bool prunePhotos(const fs::path& folder) {
    const auto entries = FileManager::contentsOfDirectory(folder);
    if (!entries) return false;
    for (const auto& entry : *entries) {
        if (!isCurrentPhotoName(entry.name) && !removeEntry(folder / entry.name, "        remove file: "))
            return false;
    }
    return true;
}

bool isRinkFile(const std::string& name) {
    return isOneOf(name, rinkFiles) || (name.starts_with("venue-") && fs::path(name).extension() == ".b1");
}

bool pruneRinkFolder(const fs::path& folder) {
    const auto entries = FileManager::contentsOfDirectory(folder);
    if (!entries) return false;
    for (const auto& entry : *entries) {
        const fs::path item = folder / entry.name;
        bool done = true;
        if (!entry.isDirectory) {
            if (!isRinkFile(entry.name)) done = removeEntry(item, "     remove file: ");
        } else if (entry.name == "Photos") {
            done = prunePhotos(item);
        } else if (entry.name != "Documents") {
            done = removeEntry(item, "     remove folder: ");
        }
        if (!done) return false;
    }
    return true;
}

} // namespace

void pruneAppSupportFolder(const fs::path& folder) {
    const auto entries = FileManager::contentsOfDirectory(folder);
    if (!entries) return;
    for (const auto& entry : *entries) {
        const fs::path item = folder / entry.name;
        bool done = true;
        if (!entry.isDirectory) {
            if (!isOneOf(entry.name, topLevelFiles)) done = removeEntry(item, "remove file: ");
        } else if (entry.name.starts_with("rink-")) {
            done = pruneRinkFolder(item);
        } else if (entry.name != "logos") {
            done = removeEntry(item, "remove folder: ");
        }
        if (!done) return;
    }
}
