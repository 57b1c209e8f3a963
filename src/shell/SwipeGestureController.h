#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Responder.h"
#include "shell/SwipeTracker.h"

#include <memory>
#include <optional>

class PagingView;

// Turns horizontal touchpad swipes into page turns of one pager. Placed in the responder chain
// right after the pager's scroll view, it sees the scroll events that the scroll view leaves and
// keeps them all.
class SwipeGestureController final : public platform::Responder,
                                     platform::InstanceCounted<SwipeGestureController> {
public:
    PagingView* pagingView() const { return pager.lock().get(); }
    // Not owned.
    void setPagingView(PagingView* pagingView);
    bool swipeInProgress() const { return tracker.has_value(); }

    // A swipe starts with a gesture's first event while no swipe moves the pages, moves them with
    // each of its events and ends with a turn or when the fingers lift.
    void scrollWheel(const platform::Event& event) override;

private:
    void begin(PagingView& pager, const platform::Event& event);
    void follow(PagingView& pager, double amount);

    std::weak_ptr<PagingView> pager;
    std::optional<SwipeTracker> tracker;
    bool moved = false;
};
