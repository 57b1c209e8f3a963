#pragma once

#include "platform/core/TimeInterval.h"

#include <cstdint>
#include <optional>
#include <string>

// One file of a publication, with what its parent files announce of it.
struct PublishedFile {
    std::string path; // below the server's base URL, "/"-separated
    // The date inside a data file, or the date an image or PDF is published with; none for the files
    // that hold no date of their own (root.b1, master.b1).
    std::optional<platform::TimeInterval> date;
    std::int64_t size = 0;
    // As the parent files announce them; none for what no file announces.
    std::optional<platform::TimeInterval> announcedDate;
    std::optional<std::int64_t> announcedSize;
};
