#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/records/RinkInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

// One rink of the rink list as the master data gives it.
struct RinkRecord {
    std::int64_t rinkID = 0;
    RinkInfoFields fields;
};

// "rinks.b1": the rink list.
struct RinksFile {
    platform::TimeInterval date = 0;
    std::vector<RinkRecord> rinks;

    // The whole file from its start, records in file order; none when it is truncated or
    // holds a negative count.
    static std::optional<RinksFile> decode(DataDecoder& decoder);
};
