#pragma once

#include <atomic>

namespace platform {

// Base that counts the live instances of T for the debug report:
// class RinkData : platform::InstanceCounted<RinkData> { ... }.
template <typename T> class InstanceCounted {
public:
    static long liveInstances() { return live.load(); }

protected:
    InstanceCounted() { ++live; }
    InstanceCounted(const InstanceCounted&) { ++live; }
    InstanceCounted& operator=(const InstanceCounted&) = default;
    ~InstanceCounted() { --live; }

private:
    static inline std::atomic<long> live{0};
};

} // namespace platform
