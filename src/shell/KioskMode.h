#pragma once

#include <atomic>

// Whether the application runs in kiosk mode: taken from the saved state at launch and switched by
// the kiosk command; the windows read it.
inline std::atomic<bool> kioskMode{false};
