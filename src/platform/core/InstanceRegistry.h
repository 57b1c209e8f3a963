#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace platform {

// The live-instance count of one counted class, for the debug report.
struct InstanceCount {
    std::string className;
    long liveInstances;
};

// Every class that counts its live instances (InstanceCounted), listed once.
class InstanceRegistry final {
public:
    using Counter = long (*)();

    // Every counted class by its name without namespaces, in name order.
    static std::vector<InstanceCount> counts();
    // The live count of the class of that name; none when no such class is counted.
    static std::optional<long> liveInstances(const std::string& className);

    // Called once per counted class, before main.
    static bool add(const std::type_info& type, Counter counter);
};

} // namespace platform
