/*
 * Puts rink records into ascending order with one record per ID, and merges them into the list in
 * memory by walking both once, side by side. The walk works only if both are sorted: sortAndDedupe
 * sees to the records, and the caller answers for the current list.
 */
#include "sync/master/RinkListMerge.h"

#include <algorithm>

void sortAndDedupe(std::vector<RinkRecord>& records) {
    const auto byID = [](const RinkRecord& a, const RinkRecord& b) { return a.rinkID < b.rinkID; };
    std::stable_sort(records.begin(), records.end(), byID);
    const auto sameID = [](const RinkRecord& a, const RinkRecord& b) { return a.rinkID == b.rinkID; };
    records.erase(std::unique(records.begin(), records.end(), sameID), records.end());
}

// With 2, 5, 9 in memory and records 5, 7, rink 2 is passed over, 5 is updated and kept, 7 is
// created, and 9 is left over for the check after the loop.
RinkListMerge RinkListMerge::merge(const std::vector<std::shared_ptr<RinkInfo>>& current,
                                   std::vector<RinkRecord> records) {
    sortAndDedupe(records);
    RinkListMerge result;
    result.list.reserve(records.size());
    auto old = current.begin();
    for (RinkRecord& record : records) {
        // Listed rinks below this ID have left the list.
        for (; old != current.end() && (*old)->rinkID < record.rinkID; ++old)
            result.changed = true;
        if (old != current.end() && (*old)->rinkID == record.rinkID) {
            if ((*old)->update(record.fields)) result.changed = true;
            result.list.push_back(*old++);
        } else {
            result.list.push_back(std::make_shared<RinkInfo>(record.rinkID, std::move(record.fields)));
            result.changed = true;
        }
    }
    if (old != current.end()) result.changed = true;
    return result;
}
