#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/encoding/RecordDecoding.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A venue's "venue-<ID>_schedules.b1": its date and the weekly files it lists with their dates.
struct SchedulesFile {
    platform::TimeInterval date = 0;
    std::vector<DatedFile> entries; // in file order

    // None when the body breaks the layout (a negative count, data that ends early).
    static std::optional<SchedulesFile> decode(std::span<const std::uint8_t> body);
};
