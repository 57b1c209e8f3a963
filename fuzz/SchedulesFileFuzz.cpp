// The decoder of one of the server's file layouts on bytes of any shape.
#include "sync/files/SchedulesFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SchedulesFile::decode(std::span<const std::uint8_t>(data, size));
    return 0;
}
