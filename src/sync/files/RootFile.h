#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/RecordDecoding.h"
#include "sync/master/AppVersion.h"

#include <optional>
#include <string>
#include <vector>

// "root.b1": the released versions, the update page and the dates of the master files.
struct RootFile {
    PackedVersion currentVersion = 0;
    PackedVersion minimumVersion = 0;
    std::string updateURL;
    // In file order.
    std::vector<DatedFile> fileDates;

    // The whole file from its start; none when it is truncated or holds a negative count.
    static std::optional<RootFile> decode(DataDecoder& decoder);
};
