#pragma once

#include <memory>

class PagedView;
class PagingView;

// What a pager asks of the delegate that makes and fills its pages. One delegate may serve
// several pagers and tells them apart by the pager argument.
class PagingViewDelegateProtocol {
public:
    virtual ~PagingViewDelegateProtocol() = default;

    // A fresh, empty page of the class this pager shows.
    virtual std::shared_ptr<PagedView> newPagedViewForPagingView(PagingView& pager) = 0;
    // Fills a new page with the content at the offset (-1, 0 or +1) from the current position.
    virtual void loadView(PagedView& page, PagingView& pager, int offset) = 0;
    // Fills an existing page again with what now stands at the offset.
    virtual void reloadView(PagedView& page, PagingView& pager, int offset) = 0;
    // The pager has turned; the current position moves by one.
    virtual void pagingViewDidGotoPrevPage(PagingView& pager) = 0;
    virtual void pagingViewDidGotoNextPage(PagingView& pager) = 0;
    virtual bool pagesBeforeCurrentForPagingView(PagingView& pager) = 0;
    virtual bool pagesAfterCurrentForPagingView(PagingView& pager) = 0;
};
