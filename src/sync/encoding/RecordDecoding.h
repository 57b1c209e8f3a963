#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/records/ImageVersion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Pieces shared by the decoders of a rink's data files. Each answers none once the decoder
// has failed, so that a loop over a count taken from a broken file stops at once.

// A date (seconds since 2001) that the calendar can take; a date that is not finite or lies
// tens of thousands of years away makes the file invalid.
std::optional<platform::TimeInterval> readDate(DataDecoder& decoder);

// A count of entries: 0 or more.
std::optional<std::int64_t> readCount(DataDecoder& decoder);
// How many entries of at least smallestEntry bytes to reserve room for: the count, unless the
// rest of the data could not hold that many (a broken or hostile count).
std::size_t reservation(const DataDecoder& decoder, std::int64_t count, std::int64_t smallestEntry);

// A count, then that many (width, height, file size, file date) versions.
std::optional<std::vector<ImageVersion>> readImageVersions(DataDecoder& decoder);

// The photo record of "main.b1" and "photoCollection.b1".
struct PhotoRecord {
    std::int64_t photoID = 0;
    std::string title;
    std::string descr;
    std::vector<ImageVersion> versions;
};
std::optional<PhotoRecord> readPhotoRecord(DataDecoder& decoder);

// A file name with the date announced for it.
struct DatedFile {
    std::string name;
    platform::TimeInterval date = 0;
};
// A count, then that many (name, date) pairs.
std::optional<std::vector<DatedFile>> readDatedFiles(DataDecoder& decoder);
