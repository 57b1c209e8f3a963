#pragma once

#include "platform/ui/Rect.h"

// Where one page of a pager stands and how opaque it is.
struct PagePlacement {
    platform::Rect frame;
    double alpha = 1;

    bool operator==(const PagePlacement&) const = default;
};

// The three pages of a pager, at the offsets -1, 0 and +1.
struct PagerPlacement {
    PagePlacement previous;
    PagePlacement current;
    PagePlacement next;

    bool operator==(const PagerPlacement&) const = default;
};

// At rest: the previous page one width to the left, the current and the next page on the pager's
// frame, the next one transparent beneath the current one.
PagerPlacement restingPlacement(const platform::Rect& pagerFrame);

// What a swipe's gesture amount does: negative towards the next page, positive towards the previous
// one. A full amount towards an existing page turns; anything else places the pages. Forward, the
// current page slides away to the left over the next page fading in; back, the previous page slides
// in over the current page fading out; towards a missing page the current page follows the amount
// alone. An amount of 0 puts all three pages back at rest.
struct DragStep {
    enum class Turn { none, forward, back };
    Turn turn = Turn::none;
    PagerPlacement placement;
};
DragStep dragStep(const platform::Rect& pagerFrame, double amount, bool pageInThatDirection);
