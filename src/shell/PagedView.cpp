/*
 * Ties a page to its pager: the page holds the pager weakly and observes its frame, and both
 * change together in setPagingView.
 */
#include "shell/PagedView.h"

#include "platform/core/NotificationCenter.h"
#include "shell/PagingView.h"

PagedView::~PagedView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void PagedView::setPagingView(PagingView* pagingView) {
    PagingView* old = pager.lock().get();
    if (old == pagingView) return;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Removes just the frame observation of the old pager; other observations of the page stay.
    if (old) center.removeObserver(this, frameDidChangeNotification, old);
    pager = pagingView ? std::static_pointer_cast<PagingView>(pagingView->shared_from_this())
                       : std::shared_ptr<PagingView>();
    if (pagingView)
        center.addObserver(this, frameDidChangeNotification, pagingView,
                           [this](const platform::Notification&) { adjustSize(); });
}

void PagedView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The call is virtual, so an override of setPagingView also learns that the pager is gone.
    setPagingView(nullptr);
    closing = true;
}
