/*
 * Keeps a process-wide list that pairs a class name with a function returning its live count.
 * Registration appends to the list, and both queries walk it under the same mutex, calling the
 * counters at that moment, so the numbers are current rather than stored.
 */
#include "platform/core/InstanceRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace platform {

namespace {

struct Entry {
    std::string className;
    InstanceRegistry::Counter counter;
};

struct Entries {
    std::mutex lock;
    std::vector<Entry> list;
};

// Made on first use: classes register during static initialisation, in no set order.
Entries& entries() {
    static Entries shared;
    return shared;
}

// "sync::RinkData" as "RinkData".
std::string classNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must be released with free,
    // not delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw type name is used, so the class is still listed.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace

bool InstanceRegistry::add(const std::type_info& type, Counter counter) {
    Entries& shared = entries();
    std::lock_guard guard(shared.lock);
    shared.list.push_back({classNameOf(type), counter});
    // The constant result lets a static variable's initialiser make this call.
    return true;
}

std::vector<InstanceCount> InstanceRegistry::counts() {
    Entries& shared = entries();
    // The counters run while this lock is held, so a counter must not call back into the registry:
    // std::mutex is not recursive.
    std::lock_guard guard(shared.lock);
    std::vector<InstanceCount> result;
    for (const Entry& entry : shared.list)
        result.push_back({entry.className, entry.counter()});
    std::sort(result.begin(), result.end(),
              [](const InstanceCount& a, const InstanceCount& b) { return a.className < b.className; });
    return result;
}

std::optional<long> InstanceRegistry::liveInstances(const std::string& className) {
    Entries& shared = entries();
    std::lock_guard guard(shared.lock);
    // Namespaces are gone from the names, so when two classes share one, the first registered is
    // found.
    const auto found = std::find_if(shared.list.begin(), shared.list.end(),
                                    [&](const Entry& entry) { return entry.className == className; });
    if (found == shared.list.end()) return std::nullopt;
    return found->counter();
}

} // namespace platform
