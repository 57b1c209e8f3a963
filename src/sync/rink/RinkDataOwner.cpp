/*
 * Keeps the registered owner in one atomic pointer, readable from any thread.
 */
#include "sync/rink/RinkDataOwner.h"

#include <atomic>

namespace {
std::atomic<RinkDataOwner*> currentOwner{nullptr};
}

RinkDataOwner* rinkDataOwner() {
    return currentOwner.load();
}

void setRinkDataOwner(RinkDataOwner* owner) {
    currentOwner.store(owner);
}
