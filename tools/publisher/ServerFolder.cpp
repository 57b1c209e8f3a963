/*
 * Writes the files of a publication below one root and records each with its date, its size and
 * what other files announce of it. Callers take a date from dateOf, write the file, and only then
 * announce it. The first failure stops later writes and waits for finish(), so callers need no
 * checks in between. A configured breakage changes only the announced value of one file, never the
 * file itself.
 */
#include "publisher/ServerFolder.h"

#include <cmath>
#include <fstream>

namespace {
constexpr double day = 86400;

// FNV-1a: stable across runs and machines, unlike std::hash.
std::uint64_t pathHash(const std::string& path) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
} // namespace

ServerFolder::ServerFolder(std::filesystem::path root, platform::TimeInterval publicationTime,
                           std::optional<Breakage> breakage)
    : root(std::move(root)), publicationTime(publicationTime), breakage(std::move(breakage)) {}

// Depends only on the path and the publication time, so it can be asked before the file exists and
// gives the same answer again.
platform::TimeInterval ServerFolder::dateOf(const std::string& path) const {
    const std::uint64_t hash = pathHash(path);
    // From ten minutes to about three weeks old; the fraction never rounds to a whole second or millisecond.
    const double seconds = 600 + double(hash % std::uint64_t(20 * day));
    // The upper 24 bits of the hash pick the microseconds: a remainder of 500000 gives a fraction
    // of 0.5001123.
    const double fraction = 0.0001 + double((hash >> 40) % 999000) / 1e6 + 0.0000123;
    return publicationTime - seconds - fraction;
}

void ServerFolder::fail(std::string problem) {
    // Later problems often follow from the first, so only that one is kept.
    if (failure.empty()) failure = std::move(problem);
}

void ServerFolder::write(const std::string& path, const platform::Data& bytes,
                         std::optional<platform::TimeInterval> date) {
    if (!failure.empty()) return;
    if (files.count(path)) return fail(path + " would be written twice; do two rinks share a folder?");
    const std::filesystem::path file = root / path;
    std::error_code problem;
    std::filesystem::create_directories(file.parent_path(), problem);
    if (problem) return fail("cannot create " + file.parent_path().string() + ": " + problem.message());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before the check.
    out.close();
    if (!out) return fail("cannot write " + file.string());
    // Recorded only after a successful write.
    files[path] = PublishedFile{path, date, std::int64_t(bytes.size()), std::nullopt, std::nullopt};
}

void ServerFolder::writeMedia(const std::string& path, const platform::Data& bytes) {
    if (bytes.empty()) return fail("cannot draw " + path);
    write(path, bytes, dateOf(path));
}

// After a failed write the skipped files are missing here too; fail() then keeps the original
// message.
PublishedFile* ServerFolder::written(const std::string& path) {
    const auto file = files.find(path);
    if (file != files.end()) return &file->second;
    fail(path + " is announced before it is written");
    return nullptr;
}

double ServerFolder::breakageDelta(const std::string& path, Breakage::Field field) {
    if (!breakage || breakage->path != path || breakage->field != field) return 0;
    // Lets finish() tell whether the breakage reached an announcement.
    breakageUsed = true;
    return breakage->delta;
}

platform::TimeInterval ServerFolder::announceDate(const std::string& path) {
    PublishedFile* file = written(path);
    if (!file) return 0;
    if (!file->date) {
        fail(path + " holds no date to announce");
        return 0;
    }
    file->announcedDate = *file->date + breakageDelta(path, Breakage::Field::date);
    return *file->announcedDate;
}

std::int64_t ServerFolder::announceSize(const std::string& path) {
    PublishedFile* file = written(path);
    if (!file) return 0;
    // A file of 1000 bytes with a delta of -1 is announced as 999, while `size` stays 1000.
    file->announcedSize = file->size + std::llround(breakageDelta(path, Breakage::Field::size));
    return *file->announcedSize;
}

std::optional<std::vector<PublishedFile>> ServerFolder::finish(std::string* error) const {
    std::string problem = failure;
    // A breakage that matched nothing, such as a mistyped path, is an error even though the files
    // were written.
    if (problem.empty() && breakage && !breakageUsed)
        problem = "no file announces the " +
                  std::string(breakage->field == Breakage::Field::date ? "date" : "size") + " of " +
                  breakage->path;
    if (!problem.empty()) {
        *error = problem;
        return std::nullopt;
    }
    std::vector<PublishedFile> manifest;
    for (const auto& [path, file] : files)
        manifest.push_back(file);
    return manifest;
}
