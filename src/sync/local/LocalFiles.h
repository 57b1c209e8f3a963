#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The attributes by which the local cache is trusted, read afresh from the disk at every call,
// and the one routine that stores a downloaded file.

// The modification date; 0.0 when the file or its date cannot be read.
platform::TimeInterval fileModificationInterval(const std::filesystem::path& file);
std::optional<platform::TimeInterval> fileModificationDate(const std::filesystem::path& file);

struct FileDateAndSize {
    platform::TimeInterval date;
    std::uint64_t size;
};
std::optional<FileDateAndSize> fileDateAndSize(const std::filesystem::path& file);

// True when the file's date lies within 1.0 s of the expected date and its size is the
// expected one; a mismatch is described in three lines on standard output, a missing file
// answers false silently.
bool fileMatches(platform::TimeInterval expectedDate, std::int64_t expectedSize,
                 const std::filesystem::path& file);

// A name that is used for a file in a local folder only as it is: not empty, not "." or "..",
// without "/" and without NUL.
bool isPlainFileName(std::string_view name);

// Both describe a failure in `error` when given.
bool setFilePermissions(std::int16_t mode, const std::filesystem::path& file, std::string* error = nullptr);
// Creates the folder and its missing parents unless something exists there already.
bool createDirectoryIfNeeded(const std::filesystem::path& folder, std::string* error = nullptr);

// Writes folder/name atomically (creating the folder when needed) and gives it the date when one
// is given; its sync and rename finish in the background, and the folder's entry is made durable
// with the deferred folder syncs, at the end of the requests under way. A failure is logged to the
// application's error log; one found here also answers false.
bool saveFile(const platform::Data& data, const std::string& name, const std::filesystem::path& folder,
              std::optional<platform::TimeInterval> date);
