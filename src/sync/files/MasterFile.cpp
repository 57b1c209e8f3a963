/*
 * Decodes the main file's name and then its date from the front of the body, giving none without a
 * date.
 */
#include "sync/files/MasterFile.h"

#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/RecordDecoding.h"

std::optional<MasterFile> MasterFile::decode(std::span<const std::uint8_t> body) {
    DataDecoder decoder(body);
    MasterFile file;
    file.mainFileName = decoder.getString();
    const auto date = readDate(decoder);
    if (!date) return std::nullopt;
    file.mainFileDate = *date;
    return file;
}
