#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"
#include "sync/files/RinksFile.h"

#include <optional>
#include <vector>

// "rinks2.json", the older form of the rink list. Every key is required with its JSON type;
// unknown keys are ignored.
struct RinksFile2 {
    platform::TimeInterval fileDate = 0;
    // In file order; a phone text that is no phone number gives 0.
    std::vector<RinkRecord> rinks;

    // None when the text is no JSON, or any key is missing, null or of another type.
    static std::optional<RinksFile2> decode(const platform::Data& text);
};
