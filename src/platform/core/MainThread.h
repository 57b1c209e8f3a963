#pragma once

#include <functional>

namespace platform {

// The thread that runs the application's event loop.
class MainThread final {
public:
    static bool isCurrent();
    // Runs the work on the main thread's loop later, without waiting; works
    // handed over from one thread run in the order given.
    static void post(std::function<void()> work);
};

} // namespace platform
