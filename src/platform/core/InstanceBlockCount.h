#pragma once

#include "platform/core/InstanceCounted.h"

namespace platform {

// Counts the instances of T that one holder keeps in a block and destroys together (a week's
// sessions): one change of T's live count for the block rather than one per instance. Instances of
// T that count themselves (InstanceCounted<T>) share the count.
template <typename T> class InstanceBlockCount final {
public:
    InstanceBlockCount() { (void)InstanceCounted<T>::registered; }
    ~InstanceBlockCount() { InstanceCounted<T>::live -= count; }
    InstanceBlockCount(const InstanceBlockCount&) = delete;
    InstanceBlockCount& operator=(const InstanceBlockCount&) = delete;

    // Counts `more` instances of the block as live until the block goes.
    void add(long more) {
        count += more;
        InstanceCounted<T>::live += more;
    }

private:
    long count = 0;
};

} // namespace platform
