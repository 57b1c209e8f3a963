#pragma once

#include "platform/core/InstanceRegistry.h"

#include <atomic>

namespace platform {

template <typename T> class InstanceBlockCount;

// Base that counts the live instances of T for the debug report and lists T
// in the instance registry: class RinkData : platform::InstanceCounted<RinkData> { ... }.
template <typename T> class InstanceCounted {
public:
    static long liveInstances() { return live.load(); }

protected:
    InstanceCounted() {
        ++live;
        (void)registered;
    }
    InstanceCounted(const InstanceCounted&) : InstanceCounted() {}
    InstanceCounted& operator=(const InstanceCounted&) = default;
    ~InstanceCounted() { --live; }

private:
    friend class InstanceBlockCount<T>;

    static inline std::atomic<long> live{0};
    // Used by the constructor, so that every class that is ever made is listed.
    static inline const bool registered = InstanceRegistry::add(typeid(T), &InstanceCounted::liveInstances);
};

} // namespace platform
