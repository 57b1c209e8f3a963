#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

class ClipView;

// Shows part of a document view through its clip view, with scrollers at the
// edges. The vertical scroller is on, the horizontal one off, at first.
class ScrollView final : public View {
public:
    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    View* documentView() const { return document.get(); }
    // Replaces the document (none: empty) and shows it from its top-left corner.
    void setDocumentView(std::shared_ptr<View> view);
    ClipView* contentView() const { return clip.get(); }
    // The size of the visible area, without the scrollers.
    Size contentSize() const;

    bool hasVerticalScroller() const;
    void setHasVerticalScroller(bool has);
    bool hasHorizontalScroller() const;
    void setHasHorizontalScroller(bool has);

    void frameDidChange() override;
    // Scrolls by the event's distances. An event mostly along an axis that
    // the scroll view cannot scroll (a horizontal swipe with no horizontal
    // scroller), or one that moves nothing, goes on to the next responder.
    // A touchpad gesture goes one way from its first movement to its end:
    // all of it scrolls here, or all of it goes on.
    void scrollWheel(const Event& event) override;

    // The Qt side, for the clip view (platform/ui/detail/ScrollViewImpl.h).
    struct Impl;
    Impl& impl() const { return *pimpl; }

private:
    std::unique_ptr<Impl> pimpl;
    std::shared_ptr<ClipView> clip;
    std::shared_ptr<View> document;
    enum class Route { undecided, scrolls, passesOn };
    Route gestureRoute = Route::undecided;
};

} // namespace platform
