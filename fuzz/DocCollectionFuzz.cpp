// A rink's collection file as its handler reads it: the file's date, then the collection, which
// a store takes in when it decodes.
#include "FuzzEnvironment.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/RecordDecoding.h"
#include "sync/rink/RinkData.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzEnvironment& environment = FuzzEnvironment::shared();
    {
        const auto rink = RinkData::create(1);
        DataDecoder decoder(std::span<const std::uint8_t>(data, size));
        readDate(decoder);
        rink->parseDocCollection(decoder);
    }
    environment.endInput();
    return 0;
}
