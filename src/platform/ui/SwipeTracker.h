#pragma once

#include "platform/ui/Event.h"

#include <functional>

namespace platform {

// Follows a touchpad swipe from the scroll event that begins it to its end,
// in place of the scroll events: while it tracks, they reach no view. The
// handler gets the gesture amount: 0 at the start, -1 for a full swipe
// towards the next page (the fingers moving left) and +1 towards the
// previous one, `distance` points of travel making a full swipe. The amount
// keeps to the direction the swipe took first and to [minAmount, maxAmount].
// When the fingers lift, a swipe past half way ends at -1 or +1 and a
// shorter one at 0, with isComplete set. The handler answers true to stop.
class SwipeTracker final {
public:
    using Handler = std::function<bool(double amount, EventPhase phase, bool isComplete)>;

    // Starts when the event begins a gesture and no swipe is tracked; answers whether it started.
    static bool trackSwipeEvent(const Event& event, double minAmount, double maxAmount, double distance,
                                Handler handler);
    static bool isTracking();
};

} // namespace platform
