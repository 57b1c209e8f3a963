/*
 * Keeps the process-wide opener as an atomic pointer that it does not own.
 */
#include "sync/notifications/UrlOpener.h"

#include <atomic>

namespace {
std::atomic<UrlOpener*> currentOpener{nullptr};
}

UrlOpener* urlOpener() {
    return currentOpener.load();
}

void setUrlOpener(UrlOpener* opener) {
    currentOpener.store(opener);
}
