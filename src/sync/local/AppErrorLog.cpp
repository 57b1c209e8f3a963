/*
 * Keeps one shared log pointer behind a mutex; a caller's copy keeps its log alive after a
 * replacement.
 */
#include "sync/local/AppErrorLog.h"

#include <mutex>

namespace {
std::mutex lock;
std::shared_ptr<MessageLog> errorLog;
} // namespace

std::shared_ptr<MessageLog> appErrorLog() {
    std::lock_guard guard(lock);
    return errorLog;
}

void setAppErrorLog(std::shared_ptr<MessageLog> log) {
    std::lock_guard guard(lock);
    errorLog = std::move(log);
}
