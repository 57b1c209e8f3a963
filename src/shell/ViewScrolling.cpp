/*
 * Both entry points share one helper, which asks scrollMove for the new vertical origin and
 * applies it to the clip view, at once or animated, with x kept as it was.
 */
#include "shell/ViewScrolling.h"

#include "platform/ui/ClipView.h"
#include "platform/ui/ScrollView.h"
#include "shell/ScrollMove.h"

namespace {

constexpr double animationSeconds = 1.0;

void scroll(platform::View& view, double y, double height, ScrollMode mode, bool animated) {
    platform::ScrollView* scrollView = view.enclosingScrollView();
    platform::ClipView* clip = scrollView ? scrollView->contentView() : nullptr;
    if (!clip) return;
    const platform::Rect visible = clip->bounds();
    const auto move = scrollMove(visible.y, visible.height, view.frame().height, y, height, mode);
    // Without a move the clip view stays where it is, and no animation starts.
    if (!move) return;
    if (!animated) return clip->setBoundsOrigin({visible.x, move->target});
    // The jump has to come before the animation, which then covers only the rest of the way.
    if (move->jumpFirst) clip->setBoundsOrigin({visible.x, *move->jumpFirst});
    clip->animateBoundsOrigin({visible.x, move->target}, animationSeconds);
}

} // namespace

void scrollRangeToVisible(platform::View& view, double y, double height, bool animated) {
    scroll(view, y, height, ScrollMode::rangeToVisible, animated);
}

void scrollToY(platform::View& view, double y, bool animated) {
    scroll(view, y, 0, ScrollMode::toY, animated);
}
