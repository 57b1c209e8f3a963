/*
 * Keeps the registered owner in one atomic pointer, null until setRinkListOwner is called.
 */
#include "sync/records/RinkListOwner.h"

#include <atomic>

namespace {
std::atomic<RinkListOwner*> currentOwner{nullptr};
}

RinkListOwner* rinkListOwner() {
    return currentOwner.load();
}

void setRinkListOwner(RinkListOwner* owner) {
    currentOwner.store(owner);
}
