#pragma once

// Follows one horizontal touchpad swipe from the scroll distances of its events: the gesture
// amount is the distance over the pager's width, held inside [minimum, maximum] and locked to
// the direction it first takes. When the fingers lift, a swipe past half a page completes the
// turn and a shorter one springs back to 0.
class SwipeTracker final {
public:
    SwipeTracker(double minimum, double maximum, double pageWidth);

    // Adds a scroll distance (positive moves the content to the right) and answers the amount.
    double scrolled(double deltaX);
    double amount() const { return gestureAmount; }
    // The amount the swipe settles on: -1, +1 or 0.
    double settledAmount() const;

private:
    double minimum;
    double maximum;
    double pageWidth;
    double distance = 0;
    double gestureAmount = 0;
    int direction = 0;
};
