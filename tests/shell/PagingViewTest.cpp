#include "shell/PagingView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Rect;

namespace {

// A page that records what the pager and the delegate do to it.
class Page final : public PagedView {
public:
    Page(int serial, std::vector<std::string>& log) : serial(serial), log(log) {
        setAcceptsFirstResponder(true);
    }
    int serial;
    int content = 0;
    int layouts = 0;
    double height = 0;
    double neededHeight(double visibleHeight) override { return height > 0 ? height : visibleHeight; }
    void updateLayout() override { ++layouts; }
    void loadNowAndDisplay() override { log.push_back("display " + std::to_string(serial)); }
    void setIsVisible(bool visible) override {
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
        ++position;
        log.push_back("next");
    }
    bool pagesBeforeCurrentForPagingView(PagingView&) override { return before; }
    bool pagesAfterCurrentForPagingView(PagingView&) override { return after; }

private:
    void fill(PagedView& page, int offset, const std::string& what) {
        auto& shown = static_cast<Page&>(page);
        shown.content = position + offset;
        log.push_back(what + " " + std::to_string(shown.serial) + " at " + std::to_string(offset));
    }
};

Page& page(PagedView* view) {
    return *static_cast<Page*>(view);
}

class PagingViewTest : public testing::Test {
protected:
    void SetUp() override {
        window.setContentView(std::make_shared<platform::View>(Rect{0, 0, 400, 300}));
        window.contentView()->addSubview(scroller);
        scroller->setDocumentView(pager);
        pager->awakeFromNib();
        pager->setDelegate(&delegate);
    }
    void TearDown() override {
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
    double width() const { return scroller->contentView()->bounds().width; }

    platform::Window window{Rect{50, 50, 400, 300}};
    std::shared_ptr<platform::ScrollView> scroller =
        std::make_shared<platform::ScrollView>(Rect{0, 0, 400, 300});
    std::shared_ptr<PagingView> pager = std::make_shared<PagingView>();
    Delegate delegate;
};

} // namespace

TEST_F(PagingViewTest, AResetMakesAndLoadsThePagesNextFirstWithThePreviousOnTop) {
    pager->setVisible(true);
    pager->resetPages();
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"visible 1", "load 1 at 1", "visible 2", "load 2 at 0",
                                                      "visible 3", "load 3 at -1"}));
    EXPECT_EQ(bottomToTop(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(contents(), (std::vector<int>{9, 10, 11}));
    const double w = width();
    EXPECT_EQ(pager->frame(), (Rect{0, 0, w, 300}));
    EXPECT_EQ(pager->prevView()->frame(), (Rect{-w, 0, w, 300}));
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, 300}));
    EXPECT_EQ(pager->nextView()->frame(), (Rect{0, 0, w, 300}));
    for (PagedView* view : pager->pagedViews()) {
        EXPECT_EQ(view->pagingView(), pager.get());
        EXPECT_TRUE(view->isVisible());
    }
}

TEST_F(PagingViewTest, ASecondResetClosesTheOldPagesSoTheyFollowThePagerNoLonger) {
    pager->resetPages();
    std::vector<std::shared_ptr<platform::View>> old = pager->subviews();
    pager->resetPages();
    EXPECT_EQ(bottomToTop(), (std::vector<int>{4, 5, 6}));
    for (const auto& view : old) {
        auto& closed = static_cast<Page&>(*view);
        EXPECT_TRUE(closed.isClosing());
        EXPECT_EQ(closed.pagingView(), nullptr);
        EXPECT_EQ(closed.superview(), nullptr);
        const int layouts = closed.layouts;
        pager->setFrameSize({300, 200});
        EXPECT_EQ(closed.layouts, layouts);
    }
    const int layouts = page(pager->currView()).layouts;
    pager->setFrameSize({320, 220});
    EXPECT_EQ(page(pager->currView()).layouts, layouts + 1);
}

TEST_F(PagingViewTest, TurningRotatesTheSamePagesAndRefillsTheFarOneAfterTheDelegateMoved) {
    pager->resetPages();
    delegate.log.clear();
    pager->gotoNextPage();
    // The old current page (2) is previous, the old previous (3) is next, refilled after the move.
    EXPECT_EQ(page(pager->prevView()).serial, 2);
    EXPECT_EQ(page(pager->currView()).serial, 1);
    EXPECT_EQ(page(pager->nextView()).serial, 3);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"next", "reload 3 at 1", "display 1"}));
    EXPECT_EQ(contents(), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(bottomToTop(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(delegate.made, 3);
    const double w = width();
    EXPECT_EQ(pager->prevView()->frame(), (Rect{-w, 0, w, 300}));
    EXPECT_EQ(pager->nextView()->frame(), (Rect{0, 0, w, 300}));

    delegate.log.clear();
    pager->gotoPrevPage();
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"prev", "reload 3 at -1", "display 2"}));
    EXPECT_EQ(contents(), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(bottomToTop(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PagingViewTest, NoContentOnASideStopsTurnsThatWay) {
    pager->resetPages();
    delegate.after = false;
    delegate.before = false;
    delegate.log.clear();
    pager->gotoNextPage();
    pager->gotoPrevPage();
    EXPECT_TRUE(delegate.log.empty());
    EXPECT_EQ(contents(), (std::vector<int>{9, 10, 11}));
}

TEST_F(PagingViewTest, ATurnTakesTheFocusAlongOnlyWhenTheCurrentPageHadIt) {
    pager->resetPages();
    ASSERT_TRUE(window.makeFirstResponder(pager->currView()));
    pager->gotoNextPage();
    EXPECT_EQ(window.firstResponder(), pager->currView());

    ASSERT_TRUE(window.makeFirstResponder(pager->nextView()));
    PagedView* focused = pager->nextView();
    pager->gotoNextPage();
    EXPECT_EQ(window.firstResponder(), focused);
}

TEST_F(PagingViewTest, DraggingMovesThePagesAndAFullAmountTurns) {
    pager->resetPages();
    const double w = width();
    EXPECT_FALSE(pager->dragPages(-0.25));
    EXPECT_EQ(pager->currView()->frame(), (Rect{-0.25 * w, 0, w, 300}));
    EXPECT_FALSE(pager->dragPages(0.25));
    EXPECT_EQ(pager->prevView()->frame(), (Rect{-0.75 * w, 0, w, 300}));
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, 300}));

    // A swipe that ends without a turn puts every page back.
    EXPECT_FALSE(pager->dragPages(0));
    EXPECT_EQ(pager->prevView()->frame(), (Rect{-w, 0, w, 300}));
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, 300}));

    EXPECT_TRUE(pager->dragPages(-1));
    EXPECT_EQ(contents(), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, 300}));
}

TEST_F(PagingViewTest, ThePagerIsAsTallAsItsCurrentPageNeedsAndNeverShorterThanTheClip) {
    delegate.pageHeight = 900;
    pager->resetPages();
    EXPECT_EQ(pager->frame().height, 900);
    EXPECT_EQ(pager->currView()->frame().height, 900);
    delegate.pageHeight = 0;
    pager->resetPages();
    EXPECT_EQ(pager->frame().height, scroller->contentView()->bounds().height);
}

TEST_F(PagingViewTest, VisibilityReachesThePagesOnlyWhenItChanges) {
    pager->resetPages();
    delegate.log.clear();
    pager->setVisible(false);
    EXPECT_TRUE(delegate.log.empty());
    pager->setVisible(true);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"visible 3", "visible 2", "visible 1"}));
}

TEST_F(PagingViewTest, ClosingClosesEveryPageAndDropsTheDelegate) {
    pager->resetPages();
    std::vector<std::shared_ptr<platform::View>> pages = pager->subviews();
    pager->close();
    EXPECT_EQ(pager->delegate(), nullptr);
    EXPECT_TRUE(pager->subviews().empty());
    EXPECT_EQ(pager->currView(), nullptr);
    for (const auto& view : pages)
        EXPECT_TRUE(static_cast<PagedView&>(*view).isClosing());
    EXPECT_EQ(pager->description(), "PagingView\n   previous: nil\n   current:  nil\n   next:     nil");
}
