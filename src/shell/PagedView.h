#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>

class PagingView;

// The base of every page of a pager. A page follows its pager's frame changes, laying itself out
// again each time; the pager tells it whether its pane is on screen.
class PagedView : public platform::View {
public:
    using View::View;
    ~PagedView() override;

    PagingView* pagingView() const { return pager.lock().get(); }
    // Moves the observation of the pager's frame from the old pager to the new one. Overrides
    // run this first.
    virtual void setPagingView(PagingView* pagingView);
    bool isClosing() const { return closing; }
    bool isVisible() const { return visible; }
    virtual void setIsVisible(bool isVisible) { visible = isVisible; }
    // 0 bottom, 1 middle, 2 top: the page's place in the pager's drawing order.
    std::int64_t stackingOrder() const { return order; }
    void setStackingOrder(std::int64_t stackingOrder) { order = stackingOrder; }

    // The height the page needs when that much is visible.
    virtual double neededHeight(double visibleHeight) { return visibleHeight; }
    // Lays out the page's contents for its present size.
    virtual void updateLayout() {}
    // The window's fit-vertically setting has changed.
    virtual void fitVerticallyChanged() {}
    // Loads now when the page waits for data, then draws at once.
    virtual void loadNowAndDisplay() {}
    // Stops observing, leaves its pager and counts as closing from then on. Overrides call it.
    virtual void close();

    // The pager's frame changed.
    void adjustSize() { updateLayout(); }
    virtual std::string description() const { return "PagedView"; }

private:
    std::weak_ptr<PagingView> pager;
    bool closing = false;
    bool visible = false;
    std::int64_t order = 0;
};
