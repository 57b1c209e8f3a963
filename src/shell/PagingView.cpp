/*
 * Keeps three pages, the previous, the current and the following one, and reuses them as the user
 * moves on. resetPages makes them through the delegate; a turn rotates the three slots, so that
 * just the page that changed ends needs new content. A swipe goes through dragPages, which either
 * places the pages for the given amount or turns. layoutPages fits the pager to its superview's
 * width and to the height the current page needs. Turning and dragging need all three pages and
 * the delegate, so they belong between resetPages and close.
 */
#include "shell/PagingView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/notifications/NotificationNames.h"

#include <tuple>
#include <utility>

PagingView::~PagingView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::vector<PagedView*> PagingView::pagedViews() const {
    std::vector<PagedView*> pages;
    for (const auto& view : subviews())
        pages.push_back(static_cast<PagedView*>(view.get()));
    return pages;
}

void PagingView::setVisible(bool visible) {
    if (visible == isVisible) return;
    // Kept for makePage as well, which gives new pages the same state.
    isVisible = visible;
    for (PagedView* page : {prevView(), currView(), nextView()})
        if (page) page->setIsVisible(visible);
}

std::shared_ptr<PagedView> PagingView::makePage(const PagePlacement& placement, int offset) {
    auto page = pagerDelegate->newPagedViewForPagingView(*this);
    page->setAutoresizingMask(platform::Autoresizing::flexibleWidth | platform::Autoresizing::flexibleHeight);
    page->setFrame(placement.frame);
    page->setAlphaValue(placement.alpha);
    addSubview(page);
    page->setPagingView(this);
    page->setIsVisible(isVisible);
    // The delegate loads the page last, when it already has its frame, its pager and its
    // visibility.
    pagerDelegate->loadView(*page, *this, offset);
    return page;
}

void PagingView::closePages() {
    for (auto* slot : {&previous, &current, &following}) {
        if (!*slot) continue;
        (*slot)->close();
        (*slot)->removeFromSuperview();
        slot->reset();
    }
}

void PagingView::resetPages() {
    const platform::Rect rect = frame();
    // Closed first, so that no notification reaches a page that is gone.
    closePages();
    const PagerPlacement rest = restingPlacement(rect);
    // Made from the bottom up: subviews added later lie on top, so the previous page covers the
    // current one and that covers the following one, the same order that turn sets by number.
    following = makePage(rest.next, +1);
    current = makePage(rest.current, 0);
    previous = makePage(rest.previous, -1);
    // The height may change here, because the current page can state its need only now that it
    // exists.
    layoutPages();
}

void PagingView::reloadPages() {
    const std::pair<PagedView*, int> pages[] = {{prevView(), -1}, {currView(), 0}, {nextView(), +1}};
    for (const auto& [page, offset] : pages)
        if (page) pagerDelegate->reloadView(*page, *this, offset);
}

void PagingView::gotoNextPage() {
    if (pagerDelegate->pagesAfterCurrentForPagingView(*this)) turn(Direction::forward);
}

void PagingView::gotoPrevPage() {
    if (pagerDelegate->pagesBeforeCurrentForPagingView(*this)) turn(Direction::back);
}

void PagingView::turn(Direction direction) {
    platform::Window* host = window();
    // Read before the slots rotate, while current still names the page being left.
    const bool currentHadFocus = host && host->firstResponder() == current.get();
    // The tuple holds copies, so no slot is overwritten before it is read. With pages A, B, C,
    // forward gives B, C, A and back gives C, A, B.
    if (direction == Direction::forward)
        std::tie(previous, current, following) = std::tuple(current, following, previous);
    else
        std::tie(previous, current, following) = std::tuple(following, previous, current);
    // Puts the recycled page at its new end and clears what a swipe left in offsets and alpha.
    place(restingPlacement(frame()));
    following->setStackingOrder(0);
    current->setStackingOrder(1);
    previous->setStackingOrder(2);
    orderPages();
    if (direction == Direction::forward) {
        // The delegate hears of the turn before the reload, so that it can count the offset +1
        // from the new current page. The other two pages keep their content.
        pagerDelegate->pagingViewDidGotoNextPage(*this);
        pagerDelegate->reloadView(*following, *this, +1);
    } else {
        pagerDelegate->pagingViewDidGotoPrevPage(*this);
        pagerDelegate->reloadView(*previous, *this, -1);
    }
    current->loadNowAndDisplay();
    // The focus follows to the new current page instead of staying on one that has moved aside. A
    // true flag implies that host is not null.
    if (currentHadFocus) host->makeFirstResponder(current.get());
}

void PagingView::place(const PagerPlacement& placement) {
    const std::pair<PagedView*, const PagePlacement*> pages[] = {{previous.get(), &placement.previous},
                                                                 {current.get(), &placement.current},
                                                                 {following.get(), &placement.next}};
    // Uses the three pages without a null check, so they must exist.
    for (const auto& [page, placed] : pages) {
        page->setFrame(placed->frame);
        page->setAlphaValue(placed->alpha);
    }
}

void PagingView::orderPages() {
    sortSubviews([](const View& a, const View& b) {
        return static_cast<const PagedView&>(a).stackingOrder() <
               static_cast<const PagedView&>(b).stackingOrder();
    });
}

bool PagingView::dragPages(double amount) {
    const bool towardsNext = amount < 0;
    const bool pageThere =
        amount != 0 && (towardsNext ? pagerDelegate->pagesAfterCurrentForPagingView(*this)
                                    : pagerDelegate->pagesBeforeCurrentForPagingView(*this));
    // With an amount of 0 no page is looked for, and the step puts the pages back at rest.
    const DragStep step = dragStep(frame(), amount, pageThere);
    switch (step.turn) {
    case DragStep::Turn::forward:
        // The step's placement is left unused on a turn, as turn puts the pages at rest itself; an
        // amount of -1.2 would otherwise give an alpha of 1.2.
        turn(Direction::forward);
        return true;
    case DragStep::Turn::back:
        turn(Direction::back);
        return true;
    case DragStep::Turn::none:
        place(step.placement);
        return false;
    }
    return false;
}

void PagingView::layoutPages() {
    const View* clip = superview();
    platform::Size visible = clip->bounds().size();
    const double needed = current ? current->neededHeight(visible.height) : visible.height;
    // The frame is set only when the size differs, because the pages observe it and lay themselves
    // out on each change.
    if (frame().size() != platform::Size{visible.width, needed}) {
        setFrame({0, 0, visible.width, needed});
        // Read again, since the new height may have changed the visible width, for example through
        // a scroll bar; the pages below use the fresh width.
        visible = clip->bounds().size();
    }
    const platform::Rect pageFrame{0, 0, visible.width, needed};
    if (previous) previous->setFrame(pageFrame.offsetBy(-visible.width, 0));
    if (current) current->setFrame(pageFrame);
    if (following) following->setFrame(pageFrame);
}

void PagingView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // After this, calls that ask the delegate, such as resetPages and dragPages, must not be made.
    pagerDelegate = nullptr;
    closePages();
}

void PagingView::awakeFromNib() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // The pager must already have its superview here, the same one that layoutPages measures.
    center.addObserver(this, frameDidChangeNotification, superview(),
                       [this](const platform::Notification&) { layoutPages(); });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const platform::Notification&) { checkObservers("PagingView"); });
}

std::string PagingView::description() const {
    const auto text = [](const PagedView* page) { return page ? page->description() : std::string("nil"); };
    return "PagingView\n   previous: " + text(prevView()) + "\n   current:  " + text(currView()) +
           "\n   next:     " + text(nextView());
}

void PagingView::drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    // This background shows in the gap that opens when the current page is dragged towards a
    // missing page.
    context.setFillColor(contentBackground2Color());
    context.fillRect(dirtyRect);
}
