/*
 * Decodes one body front to back with a single decoder: date, weeks, venues, dated files, folder
 * texts and cover photo. The order of the reads is the layout, so moving or dropping one would
 * shift the fields behind it.
 */
#include "sync/files/MainFile.h"

#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/RecordDecoding.h"

std::optional<MainFile> MainFile::decode(std::span<const std::uint8_t> body) {
    DataDecoder decoder(body);
    MainFile file;
    const auto date = readDate(decoder);
    if (!date) return std::nullopt;
    file.date = *date;
    file.firstWeek = decoder.getUInt32();
    file.lastWeek = decoder.getUInt32();

    const auto venueCount = readCount(decoder);
    if (!venueCount) return std::nullopt;
    // ID, kind, name, note and order take at least five bytes.
    file.venues.reserve(reservation(decoder, *venueCount, 5));
    for (std::int64_t i = 0; i < *venueCount && !decoder.failed(); ++i) {
        VenueEntry venue;
        venue.venueID = decoder.getInt();
        // An unknown kind costs the venue its kind alone: the entry stays, and the rest of the
        // body is still read.
        venue.kind = venueKindFromRaw(decoder.getUInt8()).value_or(VenueKind::other);
        venue.name = decoder.getString();
        venue.note = decoder.getString();
        venue.displayOrder = decoder.getInt();
        file.venues.push_back(std::move(venue));
    }

    auto files = readDatedFiles(decoder);
    if (!files) return std::nullopt;
    file.files = std::move(*files);

    file.photosFolder = decoder.getString();
    file.documentsFolder = decoder.getString();
    auto cover = readPhotoRecord(decoder);
    // The decoder's own test also covers the reads above that are not checked where they stand,
    // such as the weeks and the folder texts.
    if (!cover || decoder.failed()) return std::nullopt;
    file.coverPhoto = std::move(*cover);
    return file;
}
