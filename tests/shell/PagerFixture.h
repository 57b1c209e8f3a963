/*
 * Puts a PagingView into a scroll view in a window and feeds it pages that record what is done to
 * them. The delegate numbers the pages as it makes them and hands each a reference to its own log,
 * so calls on pages and on the delegate end up in one sequence. A page's content is the delegate's
 * position plus the offset it was filled for, which lets a test tell from the numbers whether the
 * pager and the delegate agree.
 */
#pragma once

#include "platform/ui/ClipView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/PagingView.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fixture {

using platform::Rect;

// A page that records what the pager and the delegate do to it.
class Page final : public PagedView {
public:
    // The log belongs to the delegate, so a page must not record anything after the delegate is
    // gone.
    Page(int serial, std::vector<std::string>& log) : serial(serial), log(log) {
        setAcceptsFirstResponder(true);
    }
    int serial;
    int content = 0;
    int layouts = 0;
    double height = 0;
    // A height of 0 means the page has no demand of its own and takes the visible height: 900
    // gives 900, while 0 in a clip 300 high gives 300.
    double neededHeight(double visibleHeight) override { return height > 0 ? height : visibleHeight; }
    void updateLayout() override { ++layouts; }
    void loadNowAndDisplay() override { log.push_back("display " + std::to_string(serial)); }
    void setIsVisible(bool visible) override {
        // The base class still has to be told, as this override would otherwise swallow the
        // change.
        PagedView::setIsVisible(visible);
        log.push_back("visible " + std::to_string(serial));
    }

private:
    std::vector<std::string>& log;
};

// Content is a position on a line; a page shows position + offset.
class Delegate final : public PagingViewDelegateProtocol {
public:
    std::vector<std::string> log;
    int position = 10;
    bool before = true;
    bool after = true;
    int made = 0;
    double pageHeight = 0;

    std::shared_ptr<PagedView> newPagedViewForPagingView(PagingView&) override {
        auto page = std::make_shared<Page>(++made, log);
        // The height is copied when the page is made, so a new pageHeight shows only in pages made
        // by a later reset.
        page->height = pageHeight;
        return page;
    }
    void loadView(PagedView& page, PagingView&, int offset) override { fill(page, offset, "load"); }
    void reloadView(PagedView& page, PagingView&, int offset) override { fill(page, offset, "reload"); }
    void pagingViewDidGotoPrevPage(PagingView&) override {
        --position;
        log.push_back("prev");
    }
    void pagingViewDidGotoNextPage(PagingView&) override {
        // Refills after this call use the new position: from 10 it becomes 11, and a reload at
        // offset 1 gives 12.
        ++position;
        log.push_back("next");
    }
    bool pagesBeforeCurrentForPagingView(PagingView&) override { return before; }
    bool pagesAfterCurrentForPagingView(PagingView&) override { return after; }

private:
    void fill(PagedView& page, int offset, const std::string& what) {
        // The cast holds because the pager gets its pages from newPagedViewForPagingView, which
        // makes nothing but Page objects.
        auto& shown = static_cast<Page&>(page);
        shown.content = position + offset;
        log.push_back(what + " " + std::to_string(shown.serial) + " at " + std::to_string(offset));
    }
};

inline Page& page(PagedView* view) {
    // The view must not be null, so contents() can be used only while the pager has its three
    // pages.
    return *static_cast<Page*>(view);
}

class PagerTest : public testing::Test {
protected:
    void SetUp() override {
        window.setContentView(std::make_shared<platform::View>(Rect{0, 0, 400, 300}));
        window.contentView()->addSubview(scroller);
        scroller->setDocumentView(pager);
        pager->awakeFromNib();
        pager->setDelegate(&delegate);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, the delegate before the pager. Closing here
        // makes the pager drop its delegate and pages while all of them still exist.
        pager->close();
        support::drainMainThread();
    }
    std::vector<int> contents() const {
        return {page(pager->prevView()).content, page(pager->currView()).content,
                page(pager->nextView()).content};
    }
    std::vector<int> bottomToTop() const {
        std::vector<int> serials;
        for (PagedView* view : pager->pagedViews())
            serials.push_back(page(view).serial);
        return serials;
    }
    // Read from the clip view, so that expected frames follow the width that is really available.
    double width() const { return scroller->contentView()->bounds().width; }

    platform::Window window{Rect{50, 50, 400, 300}};
    std::shared_ptr<platform::ScrollView> scroller =
        std::make_shared<platform::ScrollView>(Rect{0, 0, 400, 300});
    std::shared_ptr<PagingView> pager = std::make_shared<PagingView>();
    Delegate delegate;
};

} // namespace fixture
