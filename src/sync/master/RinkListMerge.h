#pragma once

#include "sync/files/RinksFile.h"
#include "sync/records/RinkInfo.h"

#include <memory>
#include <vector>

// A received rink list merged into the one in memory by rink ID. The records are sorted by ID
// first and only the first record of an ID is kept, so the result is ascending and unique
// whatever order the server sent. A listed rink keeps its RinkInfo object, updated in place
// (which posts its own changes); a new rink gets a new one; an unlisted one is dropped.
struct RinkListMerge {
    std::vector<std::shared_ptr<RinkInfo>> list;
    bool changed = false; // a rink was added, removed or updated

    // `current` must be ascending by rink ID without repeats, as every merged list is.
    static RinkListMerge merge(const std::vector<std::shared_ptr<RinkInfo>>& current,
                               std::vector<RinkRecord> records);
};

// Ascending by rink ID with the first record of each ID, in place.
void sortAndDedupe(std::vector<RinkRecord>& records);
