#include "platform/core/InstanceRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, const std::atomic<long>*, std::less<>> counters;
};

// Built on first use: classes register while the program's statics are made.
Registry& registry() {
    static Registry instance;
    return instance;
}

std::string plainClassName(const char* typeName) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeName, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeName;
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

} // namespace

bool InstanceRegistry::add(const char* typeName, const std::atomic<long>& counter) {
    Registry& shared = registry();
    const std::lock_guard guard(shared.lock);
    shared.counters.emplace(plainClassName(typeName), &counter);
    return true;
}

std::vector<InstanceRegistry::Entry> InstanceRegistry::entries() {
    Registry& shared = registry();
    const std::lock_guard guard(shared.lock);
    std::vector<Entry> result;
    result.reserve(shared.counters.size());
    for (const auto& [name, counter] : shared.counters)
        result.push_back({name, counter->load()});
    return result;
}

long InstanceRegistry::liveInstances(std::string_view className) {
    Registry& shared = registry();
    const std::lock_guard guard(shared.lock);
    const auto found = shared.counters.find(className);
    return found == shared.counters.end() ? 0 : found->second->load();
}

} // namespace platform
