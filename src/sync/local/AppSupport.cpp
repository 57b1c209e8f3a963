/*
 * Keeps one folder path behind a mutex and hands out copies, empty until the first set.
 */
#include "sync/local/AppSupport.h"

#include <mutex>

namespace {
std::mutex lock;
std::filesystem::path folder;
} // namespace

std::filesystem::path appSupportURL() {
    std::lock_guard guard(lock);
    return folder;
}

void setAppSupportURL(std::filesystem::path newFolder) {
    std::lock_guard guard(lock);
    folder = std::move(newFolder);
}
