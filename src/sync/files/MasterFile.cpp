#include "sync/files/MasterFile.h"

#include "sync/encoding/DataDecoder.h"

std::optional<MasterFile> MasterFile::decode(std::span<const std::uint8_t> body) {
    DataDecoder decoder(body);
    MasterFile file;
    file.mainFileName = decoder.getString();
    file.mainFileDate = decoder.getDouble();
    if (decoder.failed()) return std::nullopt;
    return file;
}
