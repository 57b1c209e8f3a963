#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/DataDecoder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One rink of the rink list as the master data gives it.
struct RinkRecord {
    std::int64_t rinkID = 0;
    std::string name;
    std::string street;
    std::string city;
    std::string state;
    std::string zip;
    std::uint64_t phone = 0;
    double latitude = 0;
    double longitude = 0;
    std::string timeZone;
    std::string websiteUrl;
    std::string serverUrl;
    std::string dataPath;
    std::optional<platform::TimeInterval> logoFileDate;
    std::int64_t logoFileSize = 0;
    std::optional<platform::TimeInterval> darkLogoFileDate;
    std::int64_t darkLogoFileSize = 0;

    bool operator==(const RinkRecord&) const = default;
};

// "rinks.b1": the rink list.
struct RinksFile {
    platform::TimeInterval date = 0;
    std::vector<RinkRecord> rinks;

    // The whole file from its start, records in file order; none when it is truncated or
    // holds a negative count.
    static std::optional<RinksFile> decode(DataDecoder& decoder);
};
