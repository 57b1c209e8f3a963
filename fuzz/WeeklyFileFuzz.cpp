// A weekly schedule file: its date, then its sessions.
#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/RecordDecoding.h"
#include "sync/records/WeekSessions.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataDecoder decoder(std::span<const std::uint8_t>(data, size));
    readDate(decoder);
    WeekSessions::decode(decoder, {});
    return 0;
}
