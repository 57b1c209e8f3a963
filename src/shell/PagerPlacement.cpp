/*
 * Computes where a pager's three pages stand, at rest and during a swipe, without touching any
 * view.
 */
#include "shell/PagerPlacement.h"

PagerPlacement restingPlacement(const platform::Rect& frame) {
    return {{frame.offsetBy(-frame.width, 0), 1}, {frame, 1}, {frame, 0}};
}

DragStep dragStep(const platform::Rect& frame, double amount, bool pageInThatDirection) {
    // Starts from rest, so each branch changes only what the swipe moves or fades.
    DragStep step{DragStep::Turn::none, restingPlacement(frame)};
    PagerPlacement& placed = step.placement;
    if (amount == 0) return step;
    if (!pageInThatDirection) {
        placed.current.frame = frame.offsetBy(frame.width * amount, 0);
    } else if (amount < 0) {
        if (amount <= -1) step.turn = DragStep::Turn::forward;
        // At width 400 and amount -0.25 the current page stands at -100 and the next one has alpha
        // 0.25.
        placed.current.frame = frame.offsetBy(frame.width * amount, 0);
        placed.next.alpha = -amount;
    } else {
        if (amount >= 1) step.turn = DragStep::Turn::back;
        // At width 400 and amount 0.25 the previous page stands at -300 and the current one has
        // alpha 0.75.
        placed.previous.frame = frame.offsetBy(-(1 - amount) * frame.width, 0);
        placed.current.alpha = 1 - amount;
    }
    return step;
}
