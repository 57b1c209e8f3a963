#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/dates/DayCode.h"
#include "sync/encoding/RecordDecoding.h"
#include "sync/records/ValueTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A rink's "main.b1" as plain values: the published weeks, the venues, the dated list of the
// rink's other files, the server folders of its photos and documents, and its cover photo.
struct MainFile {
    struct VenueEntry {
        std::int64_t venueID = 0;
        VenueKind kind = VenueKind::other; // a raw value outside the kinds gives other
        std::string name;
        std::string note;
        std::int64_t displayOrder = 0;
    };

    platform::TimeInterval date = 0;
    DayCode firstWeek = 0;
    DayCode lastWeek = 0;
    std::vector<VenueEntry> venues; // in file order
    std::vector<DatedFile> files;   // in file order
    std::string photosFolder;
    std::string documentsFolder;
    PhotoRecord coverPhoto;

    // None when the body breaks the layout (a negative count, data that ends early).
    static std::optional<MainFile> decode(std::span<const std::uint8_t> body);
};
