#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"
#include "publisher/Breakage.h"
#include "publisher/PublishedFile.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The folder of a data server being written. It gives every file its date, writes it, and answers
// what a parent file announces of it, so that every announcement matches its file except the one
// broken on purpose. The first failure is kept and later writes are skipped, so that a publisher
// checks once, at the end.
class ServerFolder final {
public:
    ServerFolder(std::filesystem::path root, platform::TimeInterval publicationTime,
                 std::optional<Breakage> breakage);

    // The date of the file at `path`: before the publication time by an offset, with a fraction of
    // a second, that depends on the path alone.
    platform::TimeInterval dateOf(const std::string& path) const;

    // Writes the file at `path` (below the root); `date` is the date it holds or is announced with.
    void write(const std::string& path, const platform::Data& bytes,
               std::optional<platform::TimeInterval> date);

    // Writes an image or PDF with the date of its path; no bytes mean that it could not be drawn.
    void writeMedia(const std::string& path, const platform::Data& bytes);

    // What a parent announces of a written file.
    platform::TimeInterval announceDate(const std::string& path);
    std::int64_t announceSize(const std::string& path);

    void fail(std::string problem);
    // The manifest ordered by path, or none with the first failure (also a breakage that named no
    // announcement) in `error`.
    std::optional<std::vector<PublishedFile>> finish(std::string* error) const;

private:
    PublishedFile* written(const std::string& path);
    double breakageDelta(const std::string& path, Breakage::Field field);

    std::filesystem::path root;
    platform::TimeInterval publicationTime;
    std::optional<Breakage> breakage;
    bool breakageUsed = false;
    std::map<std::string, PublishedFile> files;
    std::string failure;
};
