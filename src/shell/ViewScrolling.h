#pragma once

#include "platform/ui/View.h"

// Scroll the clip view of the view's enclosing scroll view; without one they do nothing. Animated
// scrolls take one second, after a jump that leaves only a short way to animate.

// Just enough to show the band from y to y + height of the view.
void scrollRangeToVisible(platform::View& view, double y, double height, bool animated);
// So that y of the view is at the top of the visible area (as far as the view's height allows).
void scrollToY(platform::View& view, double y, bool animated);
