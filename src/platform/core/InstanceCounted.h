#pragma once

#include "platform/core/InstanceRegistry.h"

#include <atomic>
#include <typeinfo>

namespace platform {

// Base that counts the live instances of T for the debug report and lists T in the
// InstanceRegistry: class RinkData : platform::InstanceCounted<RinkData> { ... }.
template <typename T> class InstanceCounted {
public:
    static long liveInstances() { return live.load(); }

protected:
    InstanceCounted() { count(); }
    InstanceCounted(const InstanceCounted&) { count(); }
    InstanceCounted& operator=(const InstanceCounted&) = default;
    ~InstanceCounted() { --live; }

private:
    static void count() {
        static const bool listed = InstanceRegistry::add(typeid(T).name(), live);
        (void)listed;
        ++live;
    }

    static inline std::atomic<long> live{0};
};

} // namespace platform
