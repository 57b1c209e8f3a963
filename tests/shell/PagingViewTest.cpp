/*
 * Drives a PagingView through resets, turns, drags, resizing, visibility changes and closing, and
 * checks its three pages after each. The pager keeps a previous, a current and a next page; a turn
 * changes their roles and refills only one of them. Most checks read the serials and contents that
 * the fixture's pages and delegate record. Pages exist only after resetPages, so the tests call it
 * before they look at one.
 */
#include "shell/PagingView.h"

#include "shell/PagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Rect;

namespace {

// The empty subclass gives these tests a suite name of their own while sharing the fixture.
class PagingViewTest : public fixture::PagerTest {};
using fixture::Page;
using fixture::page;

} // namespace

TEST_F(PagingViewTest, AResetMakesAndLoadsThePagesNextFirstWithThePreviousOnTop) {
    // Set before the reset, so that each new page is told it is visible before it is loaded.
    pager->setVisible(true);
    pager->resetPages();
    // Page 1 is the next, 2 the current and 3 the previous one. Making them in this order also
    // stacks them, as the last one added lies on top.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"visible 1", "load 1 at 1", "visible 2", "load 2 at 0",
                                                      "visible 3", "load 3 at -1"}));
    EXPECT_EQ(bottomToTop(), (std::vector<int>{1, 2, 3}));
    // The delegate stands at 10, so the offsets -1, 0 and 1 give 9, 10 and 11.
    EXPECT_EQ(contents(), (std::vector<int>{9, 10, 11}));
    const double w = width();
    EXPECT_EQ(pager->frame(), (Rect{0, 0, w, 300}));
    EXPECT_EQ(pager->prevView()->frame(), (Rect{-w, 0, w, 300}));
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, 300}));
    EXPECT_EQ(pager->nextView()->frame(), (Rect{0, 0, w, 300}));
    EXPECT_EQ(pager->prevView()->alphaValue(), 1);
    EXPECT_EQ(pager->currView()->alphaValue(), 1);
    EXPECT_EQ(pager->nextView()->alphaValue(), 0);
    for (PagedView* view : pager->pagedViews()) {
        EXPECT_EQ(view->pagingView(), pager.get());
        EXPECT_TRUE(view->isVisible());
    }
}

TEST_F(PagingViewTest, ASecondResetClosesTheOldPagesSoTheyFollowThePagerNoLonger) {
    pager->resetPages();
    // These shared pointers keep the old pages alive, so they can be examined after the pager has
    // let go of them.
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
    // This size differs from the one set in the loop, so the live page is laid out exactly once
    // more.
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
    // The delegate has to move before the refill: at position 11, offset 1 gives 12. Reloading
    // page 3 first would have given 11, the content the new current page already shows.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"next", "reload 3 at 1", "display 1"}));
    EXPECT_EQ(contents(), (std::vector<int>{10, 11, 12}));
    // Page 3 moves from the top of the stack to the bottom, under the page that is now current.
    EXPECT_EQ(bottomToTop(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(delegate.made, 3);
    const double w = width();
    EXPECT_EQ(pager->prevView()->frame(), (Rect{-w, 0, w, 300}));
    EXPECT_EQ(pager->nextView()->frame(), (Rect{0, 0, w, 300}));

    delegate.log.clear();
    pager->gotoPrevPage();
    // Going back reuses the same page on the other side: the position returns to 10, and offset -1
    // gives 9.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"prev", "reload 3 at -1", "display 2"}));
    EXPECT_EQ(contents(), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(bottomToTop(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PagingViewTest, NoContentOnASideStopsTurnsThatWay) {
    pager->resetPages();
    // The flags change after the reset, so the pager must ask the delegate when a turn is
    // requested and not rely on an earlier answer.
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

    // Here the focus is on the page about to become current, and it stays on that page through the
    // turn.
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
    EXPECT_EQ(pager->nextView()->alphaValue(), 0.25);
    EXPECT_FALSE(pager->dragPages(0.25));
    // Amounts count from the resting place and are not added up: after -0.25, a drag of 0.25 puts
    // the previous page at -w + 0.25w = -0.75w and the current one back at 0.
    EXPECT_EQ(pager->prevView()->frame(), (Rect{-0.75 * w, 0, w, 300}));
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, 300}));
    EXPECT_EQ(pager->currView()->alphaValue(), 0.75);

    // A swipe that ends without a turn puts every page back.
    EXPECT_FALSE(pager->dragPages(0));
    EXPECT_EQ(pager->prevView()->frame(), (Rect{-w, 0, w, 300}));
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, 300}));
    EXPECT_EQ(pager->currView()->alphaValue(), 1);
    EXPECT_EQ(pager->nextView()->alphaValue(), 0);

    EXPECT_FALSE(pager->dragPages(-0.5));
    // True reports that the drag became a turn. The -0.5 before it doesn't count towards the
    // amount, and the pages are at rest again afterwards.
    EXPECT_TRUE(pager->dragPages(-1));
    EXPECT_EQ(contents(), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(pager->currView()->frame(), (Rect{0, 0, w, 300}));
    EXPECT_EQ(pager->nextView()->alphaValue(), 0);
    EXPECT_EQ(pager->currView()->alphaValue(), 1);
}

TEST_F(PagingViewTest, ThePagerIsAsTallAsItsCurrentPageNeedsAndNeverShorterThanTheClip) {
    delegate.pageHeight = 900;
    pager->resetPages();
    EXPECT_EQ(pager->frame().height, 900);
    EXPECT_EQ(pager->currView()->frame().height, 900);
    // The lower height reaches the pager only through new pages, hence the second reset.
    delegate.pageHeight = 0;
    pager->resetPages();
    EXPECT_EQ(pager->frame().height, scroller->contentView()->bounds().height);
}

TEST_F(PagingViewTest, VisibilityReachesThePagesOnlyWhenItChanges) {
    pager->resetPages();
    delegate.log.clear();
    // The pager starts out invisible, so this changes nothing and no page hears of it.
    pager->setVisible(false);
    EXPECT_TRUE(delegate.log.empty());
    pager->setVisible(true);
    // The pages are told from previous to next, the reverse of the order in which they were made.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"visible 3", "visible 2", "visible 1"}));
}

TEST_F(PagingViewTest, ClosingClosesEveryPageAndDropsTheDelegate) {
    pager->resetPages();
    // Holding the pages here keeps them alive past close(), so their closing state can still be
    // read.
    std::vector<std::shared_ptr<platform::View>> pages = pager->subviews();
    // TearDown closes the pager once more, so close() has to bear being called twice.
    pager->close();
    EXPECT_EQ(pager->delegate(), nullptr);
    EXPECT_TRUE(pager->subviews().empty());
    EXPECT_EQ(pager->currView(), nullptr);
    for (const auto& view : pages)
        EXPECT_TRUE(static_cast<PagedView&>(*view).isClosing());
    EXPECT_EQ(pager->description(), "PagingView\n   previous: nil\n   current:  nil\n   next:     nil");
}
