/*
 * Reads the fields in file order and tests the decoder's failure state at the count, in the loop
 * and at the end.
 */
#include "sync/RootFile.h"

#include "sync/DecodedCount.h"

std::optional<RootFile> RootFile::decode(DataDecoder& decoder) {
    RootFile file;
    file.currentVersion = decoder.getInt64();
    file.minimumVersion = decoder.getInt64();
    // Both must still be read, or the update URL would be read from the wrong place.
    decoder.getInt64(); // two fields this version does not use
    decoder.getInt64();
    file.updateURL = decoder.getString();
    const auto count = decodeCount(decoder);
    if (!count) return std::nullopt;
    for (std::int64_t i = 0; i < *count && !decoder.failed(); ++i) {
        std::string name = decoder.getString();
        const platform::TimeInterval date = decoder.getDouble();
        file.fileDates.emplace_back(std::move(name), date);
    }
    // A read that fails inside the loop has already added its entry, so the whole result is
    // refused.
    if (decoder.failed()) return std::nullopt;
    return file;
}
