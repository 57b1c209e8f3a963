#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

class ScrollView;

// The visible part of a scroll view's document. Its bounds origin is the
// scroll position in the document's coordinates; its bounds size is the
// visible area. Made by the scroll view that holds it.
class ClipView final : public View {
public:
    // Posted with the clip view as object whenever the scroll position changes.
    static constexpr const char* boundsDidChangeNotification = "view bounds did change";

    explicit ClipView(ScrollView& scrollView);
    ~ClipView() override;

    // (scrollX, scrollY, visibleWidth, visibleHeight).
    Rect bounds() const override;
    // Scrolls at once, kept inside the document; stops a running animation.
    void setBoundsOrigin(Point origin);
    // Scrolls smoothly to the origin over the duration, replacing a running animation.
    void animateBoundsOrigin(Point origin, double seconds);
    // Ends a running animation at its target now.
    void finishAnimations();

private:
    void scrollTo(Point origin);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace platform
