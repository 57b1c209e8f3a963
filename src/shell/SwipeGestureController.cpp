/*
 * Feeds a touchpad gesture's horizontal deltas into a SwipeTracker and hands each amount to the
 * pager's dragPages. The tracker exists only while a swipe runs, so scrollWheel ignores later
 * events of a gesture whose swipe is over.
 */
#include "shell/SwipeGestureController.h"

#include "shell/PagingView.h"

void SwipeGestureController::setPagingView(PagingView* pagingView) {
    pager = pagingView ? std::static_pointer_cast<PagingView>(pagingView->shared_from_this())
                       : std::shared_ptr<PagingView>();
}

void SwipeGestureController::scrollWheel(const platform::Event& event) {
    PagingView* shown = pagingView();
    if (!shown) return;
    using platform::EventPhase;
    // A gesture that the scroll view kept after its first event never moved the pages: the next
    // one starts afresh.
    if (event.phase == EventPhase::began) {
        if (!tracker || !moved) begin(*shown, event);
        return;
    }
    if (!tracker) return;
    if (event.phase == EventPhase::changed) {
        moved = moved || event.scrollingDeltaX != 0;
        follow(*shown, tracker->scrolled(event.scrollingDeltaX));
    } else if (event.phase == EventPhase::ended)
        follow(*shown, tracker->settledAmount());
    // follow may already have dropped the tracker; resetting it twice does no harm.
    if (event.phase == EventPhase::ended) tracker.reset();
}

void SwipeGestureController::begin(PagingView& shown, const platform::Event& event) {
    PagingViewDelegateProtocol* delegate = shown.delegate();
    if (!delegate) return;
    const bool after = delegate->pagesAfterCurrentForPagingView(shown);
    const bool before = delegate->pagesBeforeCurrentForPagingView(shown);
    // A side without pages gets the bound 0: with pages only after the current one the range is
    // [-1, 0], and a swipe to the right stays at 0.
    tracker.emplace(after ? -1 : 0, before ? 1 : 0, shown.frame().width);
    moved = event.scrollingDeltaX != 0;
    follow(shown, tracker->scrolled(event.scrollingDeltaX));
}

void SwipeGestureController::follow(PagingView& shown, double amount) {
    // A true answer ends the swipe before the fingers lift.
    if (shown.dragPages(amount)) tracker.reset();
}
