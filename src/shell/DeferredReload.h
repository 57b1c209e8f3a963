#pragma once

#include <functional>

// The deferred reload of a view that loads data: a change marks the view as awaiting data and,
// while the view is shown, queues one "load data" with the view as object through the coalescing
// queue, so that the view loads once per pass of the event loop however many changes came; the
// load ends the wait. The view keeps its own gates: no redraw and no drawing while it awaits data,
// no reload asked once it closes.
class DeferredReload {
public:
    // The view whose "load data" this is; not owned.
    explicit DeferredReload(const void* view) : view(view) {}

    bool isAwaitingData() const { return awaiting; }
    // Marks the data as awaited and, when shown, queues the "load data"; false when it was awaited
    // already, and nothing is queued then.
    bool needsData(bool shown);
    // The view came on screen: queues the "load data" if the data is awaited, and answers whether it is.
    bool requestAwaitedLoad() const;
    // The load has begun: nothing is awaited any more.
    void loadStarted() { awaiting = false; }
    // The view's "load data" runs `load`; the view is the observer, so its removal ends this too.
    void observe(std::function<void()> load) const;

private:
    void requestLoad() const;

    const void* view;
    bool awaiting = false;
};
