/*
 * Decodes a date, a count and that many records of colour and name into two parallel vectors,
 * giving none when the date, the count or a later read fails.
 */
#include "sync/files/DefsFile.h"

#include "sync/encoding/RecordDecoding.h"

std::optional<DefsFile> DefsFile::decode(DataDecoder& decoder) {
    DefsFile file;
    const auto date = readDate(decoder);
    if (!date) return std::nullopt;
    file.date = *date;
    const auto count = readCount(decoder);
    if (!count) return std::nullopt;
    // Four components of eight bytes and a name of at least one.
    file.colors.reserve(reservation(decoder, *count, 33));
    file.names.reserve(reservation(decoder, *count, 33));
    // Testing the decoder on each pass lets a count far beyond the data end the loop early; the
    // entry added by the failing pass goes away with the whole file.
    for (std::int64_t i = 0; i < *count && !decoder.failed(); ++i) {
        platform::Rgba color;
        color.red = decoder.getDouble();
        color.green = decoder.getDouble();
        color.blue = decoder.getDouble();
        color.alpha = decoder.getDouble();
        file.colors.push_back(color);
        file.names.push_back(decoder.getString());
    }
    if (decoder.failed()) return std::nullopt;
    return file;
}
