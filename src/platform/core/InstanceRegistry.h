#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every class that counts its live instances (InstanceCounted), by class name without
// namespace, for the debug report. A class is listed from its first instance on.
class InstanceRegistry final {
public:
    struct Entry {
        std::string className;
        long liveInstances;
    };

    // Sorted by class name.
    static std::vector<Entry> entries();
    // 0 for a class that never had an instance.
    static long liveInstances(std::string_view className);

    // For InstanceCounted: lists the counter under the class whose type name (std::type_info::name) is given.
    static bool add(const char* typeName, const std::atomic<long>& counter);
};

} // namespace platform
