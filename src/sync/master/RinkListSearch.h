#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Where a rink ID is, or would go, in a list ascending by rink ID (RinkInfo or RinkData items).
struct RinkListPosition {
    bool found = false;
    // The item's index when found, else the index at which it keeps the list sorted.
    std::size_t index = 0;
};

// Search by halving: low = 0, high = count - 1, middle = (low + high) / 2.
template <typename Item>
RinkListPosition searchByRinkID(const std::vector<std::shared_ptr<Item>>& list, std::int64_t rinkID) {
    std::int64_t low = 0;
    std::int64_t high = std::int64_t(list.size()) - 1;
    while (low <= high) {
        const std::int64_t middle = (low + high) / 2;
        const std::int64_t id = list[std::size_t(middle)]->rinkID;
        if (id > rinkID)
            high = middle - 1;
        else if (id < rinkID)
            low = middle + 1;
        else
            return {true, std::size_t(middle)};
    }
    return {false, std::size_t(low)};
}
