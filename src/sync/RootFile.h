#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/AppVersion.h"
#include "sync/DataDecoder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// "root.b1": the released versions, the update page and the dates of the master files.
struct RootFile {
    PackedVersion currentVersion = 0;
    PackedVersion minimumVersion = 0;
    std::string updateURL;
    // (file name, date) in file order.
    std::vector<std::pair<std::string, platform::TimeInterval>> fileDates;

    // The whole file from its start; none when it is truncated or holds a negative count.
    static std::optional<RootFile> decode(DataDecoder& decoder);
};
