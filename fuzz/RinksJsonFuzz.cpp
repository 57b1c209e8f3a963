// "rinks2.json", the older form of the rink list.
#include "sync/files/RinksFile2.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RinksFile2::decode(platform::Data(data, data + size));
    return 0;
}
