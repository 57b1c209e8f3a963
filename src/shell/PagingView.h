#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"
#include "shell/PagedView.h"
#include "shell/PagerPlacement.h"
#include "shell/PagingViewDelegateProtocol.h"

#include <memory>
#include <string>
#include <vector>

// A horizontal pager inside a scroll view: it shows one page of an open-ended sequence and keeps
// the pages on either side ready, so that a turn never waits for a new view. It owns its three
// pages; its delegate makes and fills them and says whether content lies on either side. The
// pager takes its superview's width and the height its current page needs.
class PagingView final : public platform::View, platform::InstanceCounted<PagingView> {
public:
    using View::View;
    ~PagingView() override;

    // Not owned; close drops it.
    PagingViewDelegateProtocol* delegate() const { return pagerDelegate; }
    void setDelegate(PagingViewDelegateProtocol* delegate) { pagerDelegate = delegate; }

    PagedView* prevView() const { return previous.get(); }
    PagedView* currView() const { return current.get(); }
    PagedView* nextView() const { return following.get(); }
    // The pages' order among the subviews, bottom to top.
    std::vector<PagedView*> pagedViews() const;

    bool visible() const { return isVisible; }
    // A change is passed to the pages, previous first.
    void setVisible(bool visible);

    // Closes the three pages, then makes and loads new ones in the order +1, 0, -1.
    void resetPages();
    // Fills each existing page again, previous first.
    void reloadPages();
    // Turn when the delegate says that content lies there; otherwise nothing happens.
    void gotoNextPage();
    void gotoPrevPage();
    // Moves the pages with a swipe under way (amount between -1 and +1); true when it turned.
    bool dragPages(double amount);
    // Sizes the pager to its superview and its current page's needs, and places the pages.
    void layoutPages();
    // Closes the pages and drops the delegate.
    void close();

    // Follows its superview's frame changes; from the window layout, once the pager is in place.
    void awakeFromNib();
    std::string description() const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    enum class Direction { forward, back };
    void turn(Direction direction);
    void place(const PagerPlacement& placement);
    void orderPages();
    std::shared_ptr<PagedView> makePage(const PagePlacement& placement, int offset);
    void closePages();

    PagingViewDelegateProtocol* pagerDelegate = nullptr;
    std::shared_ptr<PagedView> previous;
    std::shared_ptr<PagedView> current;
    std::shared_ptr<PagedView> following;
    bool isVisible = false;
};
