/*
 * Builds records by reading their fields from the decoder in stored order, so the order of the
 * reads is part of the format. The decoder's failure flag stays set once raised, which lets a
 * reader take several fields and test for failure afterwards. Lists start with a count that is
 * checked and used to limit the memory reserved before the entries are read.
 */
#include "sync/encoding/RecordDecoding.h"

#include "sync/dates/DateText.h"

#include <algorithm>

std::optional<platform::TimeInterval> readDate(DataDecoder& decoder) {
    const platform::TimeInterval date = decoder.getDouble();
    // A failed read gives 0, which looks just like a stored 0, so the flag has to be tested as
    // well as the value.
    if (decoder.failed() || !isRepresentableDate(date)) return std::nullopt;
    return date;
}

std::optional<std::int64_t> readCount(DataDecoder& decoder) {
    const std::int64_t count = decoder.getInt();
    // Without the test of the flag, a failed read would pass as a count of 0 and so as an empty
    // list.
    if (decoder.failed() || count < 0) return std::nullopt;
    return count;
}

std::size_t reservation(const DataDecoder& decoder, std::int64_t count, std::int64_t smallestEntry) {
    const std::int64_t remaining = decoder.byteCount() - decoder.bufferIndex();
    // With 100 bytes left and entries of at least 25, room is reserved for 4 at most, even if the
    // count says a million. smallestEntry must be above 0, as it is the divisor.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, remaining / smallestEntry));
}

std::optional<std::vector<ImageVersion>> readImageVersions(DataDecoder& decoder) {
    const auto count = readCount(decoder);
    if (!count) return std::nullopt;
    std::vector<ImageVersion> versions;
    // Width, height and date take eight bytes each, the size at least one.
    versions.reserve(reservation(decoder, *count, 25));
    for (std::int64_t i = 0; i < *count && !decoder.failed(); ++i) {
        ImageVersion version;
        version.size.width = decoder.getDouble();
        version.size.height = decoder.getDouble();
        version.fileSize = decoder.getInt();
        // Reading the date last also catches a failure in the three fields before it, because the
        // flag is still set.
        const auto date = readDate(decoder);
        if (!date) return std::nullopt;
        version.fileDate = *date;
        versions.push_back(version);
    }
    if (decoder.failed()) return std::nullopt;
    return versions;
}

// A failure in the ID or the texts isn't tested here: it makes the count read of the versions
// fail, and that rejects the whole photo.
std::optional<PhotoRecord> readPhotoRecord(DataDecoder& decoder) {
    PhotoRecord photo;
    photo.photoID = decoder.getInt();
    photo.title = decoder.getString();
    photo.descr = decoder.getString();
    auto versions = readImageVersions(decoder);
    if (!versions) return std::nullopt;
    photo.versions = std::move(*versions);
    return photo;
}

std::optional<std::vector<DatedFile>> readDatedFiles(DataDecoder& decoder) {
    const auto count = readCount(decoder);
    if (!count) return std::nullopt;
    std::vector<DatedFile> files;
    // A name takes at least one byte, the date eight.
    files.reserve(reservation(decoder, *count, 9));
    for (std::int64_t i = 0; i < *count && !decoder.failed(); ++i) {
        DatedFile file;
        // A name that is not UTF-8 arrives as "" without a failure, so its entry stays in the list
        // with its date.
        file.name = decoder.getString();
        const auto date = readDate(decoder);
        if (!date) return std::nullopt;
        file.date = *date;
        files.push_back(std::move(file));
    }
    if (decoder.failed()) return std::nullopt;
    return files;
}
