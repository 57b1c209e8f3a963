/*
 * Writes text to standard output under one process-wide lock and flushes after each call.
 */
#include "platform/core/Trace.h"

#include <cstdio>
#include <mutex>

namespace platform {

void trace(std::string_view text) {
    static std::mutex lock;
    std::lock_guard guard(lock);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace platform
