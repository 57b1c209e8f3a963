/*
 * Keeps a table of window builders by name and runs one on request. A layout has to be registered
 * before load asks for it, and its builder must have given the controller a window by the time it
 * returns. Failed checks end the process through stop.
 */
#include "platform/ui/Layouts.h"

#include "platform/ui/WindowController.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace platform {

namespace {
// Created on first use, so registering works even during static initialization.
std::map<std::string, Layouts::Builder>& builders() {
    static std::map<std::string, Layouts::Builder> registered;
    return registered;
}

[[noreturn]] void stop(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    // Flushed because abort need not write out buffered streams.
    std::fflush(stderr);
    std::abort();
}
} // namespace

void Layouts::registerLayout(const std::string& name, Builder builder) {
    // A second registration under the same name replaces the first.
    builders()[name] = std::move(builder);
}

void Layouts::load(const std::string& name, WindowController& owner) {
    const auto found = builders().find(name);
    if (found == builders().end()) stop(fmt::format("Layout \"{}\" does not exist.\n", name));
    found->second(owner);
    if (!owner.isWindowLoaded()) stop(fmt::format("Layout \"{}\" made no window.\n", name));
}

void Layouts::requireOutlet(const std::string& layoutName, const std::string& outletName,
                            const void* outlet) {
    if (!outlet)
        stop(fmt::format("Layout \"{}\": outlet \"{}\" is not connected.\n", layoutName, outletName));
}

} // namespace platform
