/*
 * Decodes a date and then a list of dated files from one body, giving none as soon as either
 * cannot be read.
 */
#include "sync/files/SchedulesFile.h"

#include "sync/encoding/DataDecoder.h"

std::optional<SchedulesFile> SchedulesFile::decode(std::span<const std::uint8_t> body) {
    DataDecoder decoder(body);
    SchedulesFile file;
    const auto date = readDate(decoder);
    if (!date) return std::nullopt;
    file.date = *date;
    auto entries = readDatedFiles(decoder);
    if (!entries) return std::nullopt;
    file.entries = std::move(*entries);
    return file;
}
