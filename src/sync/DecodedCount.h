#pragma once

#include "sync/DataDecoder.h"

#include <cstdint>
#include <optional>

// Reads an entry count of a data file; none for a negative count or a failed read.
// Loops over such a count stop at the decoder's first failure, so a huge count in a
// short file costs no more than the file's bytes.
inline std::optional<std::int64_t> decodeCount(DataDecoder& decoder) {
    const std::int64_t count = decoder.getInt();
    if (decoder.failed() || count < 0) return std::nullopt;
    return count;
}
