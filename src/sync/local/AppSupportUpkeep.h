#pragma once

#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <filesystem>
#include <functional>

// Tidying of the application-support folder.

// Removes the folder's JSON files and its "rink-<ID>" folders whose rink has no store; every
// other entry stays. Listing and removal failures are passed over.
void cleanupAppSupportFolder(const std::filesystem::path& folder,
                             const std::function<bool(std::int64_t rinkID)>& hasStore);

// Removes the temporary files that interrupted atomic writes left in the folder and every folder
// below it; symbolic links are not followed. Failures are passed over.
void removeAtomicWriteTemporaries(const std::filesystem::path& folder);

// Removes the folder "Glissara" beside the application-support folder, where earlier versions
// kept their data, once its "application-state" file is more than 14 days old. Nothing is done
// when that folder is a symbolic link, is the application-support folder or holds it.
void removeOlderStorageFolder(const std::filesystem::path& appSupportFolder, platform::TimeInterval now);
