#include "sync/files/SchedulesFile.h"

#include "sync/encoding/DataDecoder.h"

std::optional<SchedulesFile> SchedulesFile::decode(std::span<const std::uint8_t> body) {
    DataDecoder decoder(body);
    SchedulesFile file;
    file.date = decoder.getDouble();
    auto entries = readDatedFiles(decoder);
    if (!entries) return std::nullopt;
    file.entries = std::move(*entries);
    return file;
}
