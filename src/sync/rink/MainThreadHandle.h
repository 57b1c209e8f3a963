#pragma once

#include "platform/core/MainThread.h"

#include <memory>

// A handle to an object that has to be let go on the main thread (a document holds its PDF): when
// the handle's last copy goes on another thread, the reference is handed to the main thread's loop.
template <typename T> std::shared_ptr<T> mainThreadHandle(std::shared_ptr<T> object) {
    T* const raw = object.get();
    return std::shared_ptr<T>(raw, [held = std::move(object)](T*) mutable {
        if (platform::MainThread::isCurrent())
            held.reset();
        else
            platform::MainThread::post([last = std::move(held)] {});
    });
}
