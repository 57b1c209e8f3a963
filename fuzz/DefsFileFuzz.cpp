// The decoder of one of the server's file layouts on bytes of any shape.
#include "sync/encoding/DataDecoder.h"
#include "sync/files/DefsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataDecoder decoder(std::span<const std::uint8_t>(data, size));
    DefsFile::decode(decoder);
    return 0;
}
