#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"

#include <filesystem>
#include <string>

namespace platform {

// The file-system calls that a durable save is made of, in one place, so that a test can record
// the calls of a whole refresh and check them against what a crash may leave. Each call answers
// false on failure and, when `error` is given, describes the failure there.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Creates a file that does not exist yet with the contents, not yet durable.
    virtual bool create(const std::filesystem::path& file, const Data& contents, std::string* error) = 0;
    // Sets the modification date (nanoseconds kept).
    virtual bool setDate(const std::filesystem::path& file, TimeInterval date, std::string* error) = 0;
    // Makes the file's contents and attributes durable.
    virtual bool syncFile(const std::filesystem::path& file, std::string* error) = 0;
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string* error) = 0;
    // Makes the folder's entries durable: the renames into it last from here on.
    virtual bool syncFolder(const std::filesystem::path& folder, std::string* error) = 0;
    virtual bool remove(const std::filesystem::path& file) = 0;

    // The layer saves go through: the system's, unless a test put another in its place.
    static FileLayer& current();
    // Puts the layer in place; nullptr puts the system's back.
    static void setCurrent(FileLayer* layer);
    static FileLayer& system();
};

} // namespace platform
