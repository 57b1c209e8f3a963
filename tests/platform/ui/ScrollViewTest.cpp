/*
 * Scrolls a tall banded document inside a small window and compares the clip view's bounds with
 * what is really painted. The document's bands are coloured by position, so a pixel grabbed from
 * the widget tells how far it has been scrolled. All the ways of scrolling, direct, animated or by
 * a point in a view, end in the clip view's bounds origin, which also drives notifications,
 * visible rectangles and coordinate conversions. The last test covers views that outlive their
 * scroll view.
 */
#include "platform/ui/ScrollView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "support/BandedView.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using support::BandedView;

namespace {

// A window of 200 x 100 showing a banded document 2000 points tall (and wider than the window).
class ScrollViewTest : public testing::Test {
protected:
    // The scroll view becomes the window's whole content, which makes the visible height 100. The
    // document is 2000 tall, so the furthest scroll position is 1900.
    void SetUp() override {
        window.setContentView(scroll);
        scroll->setDocumentView(document);
        window.makeKeyAndOrderFront();
    }

    ClipView& clip() { return *scroll->contentView(); }
    // The document band shown at the viewport's top-left corner.
    int bandAtTop() { return BandedView::bandOf(scroll->widget()->grab().toImage().pixelColor(5, 0)); }

    Window window{{50, 50, 200, 100}};
    std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>();
    std::shared_ptr<BandedView> document = std::make_shared<BandedView>(Rect{0, 0, 400, 2000});
};

TEST_F(ScrollViewTest, ClipBoundsAreTheVisibleAreaWithoutAHorizontalScroller) {
    const Rect bounds = clip().bounds();
    EXPECT_EQ(bounds.origin(), (Point{0, 0}));
    // The vertical scroller takes its width; there is no horizontal one, however wide the document.
    EXPECT_GT(bounds.width, 150);
    // The exact width of the scroller depends on the Qt style, so only a range is checked.
    EXPECT_LT(bounds.width, 200);
    EXPECT_EQ(bounds.height, 100);
    EXPECT_EQ(bandAtTop(), 0);
}

TEST_F(ScrollViewTest, SettingTheBoundsOriginScrollsWithinTheDocument) {
    struct Case {
        double y;
        double shownY;
    };
    // Positions outside the document are pulled to the nearest end: -40 becomes 0, and 5000
    // becomes 2000 - 100 = 1900. The painted band is compared too, so bounds that change without
    // the picture following would fail.
    for (const Case c : {Case{350, 350}, Case{-40, 0}, Case{1900, 1900}, Case{5000, 1900}, Case{123, 123}}) {
        clip().setBoundsOrigin({0, c.y});
        EXPECT_EQ(clip().bounds().y, c.shownY) << c.y;
        EXPECT_EQ(clip().bounds().height, 100) << c.y;
        EXPECT_EQ(bandAtTop(), BandedView::bandAt(c.shownY)) << c.y;
    }
}

TEST_F(ScrollViewTest, AnAnimationMovesOnlyWhenItRunsAndEndsAtItsTarget) {
    clip().setBoundsOrigin({0, 200});
    clip().animateBoundsOrigin({0, 700}, 1.0);
    // Starting an animation leaves the bounds where they are. Finishing it jumps to the target
    // without waiting for the second to pass, which keeps the test independent of time.
    EXPECT_EQ(clip().bounds().y, 200);
    clip().finishAnimations();
    EXPECT_EQ(clip().bounds().y, 700);
    // A band is ten points tall, so position 700 shows band 70.
    EXPECT_EQ(bandAtTop(), 70);

    // A direct scroll stops a running animation: finishing it later moves nothing.
    clip().animateBoundsOrigin({0, 100}, 1.0);
    clip().setBoundsOrigin({0, 400});
    clip().finishAnimations();
    EXPECT_EQ(clip().bounds().y, 400);
}

TEST_F(ScrollViewTest, TheEnclosingScrollViewIsTheOneWhoseDocumentHoldsTheView) {
    auto inner = std::make_shared<View>(Rect{10, 10, 50, 50});
    document->addSubview(inner);
    auto nested = std::make_shared<ScrollView>(Rect{0, 100, 100, 100});
    document->addSubview(nested);
    auto nestedDocument = std::make_shared<View>(Rect{0, 0, 100, 300});
    nested->setDocumentView(nestedDocument);
    auto outside = std::make_shared<View>();
    // The window's content view is the scroll view itself, so this view sits inside the scroll
    // view but not in its document, and therefore has no enclosing scroll view.
    window.contentView()->addSubview(outside);

    struct Case {
        const View* view;
        const ScrollView* expected;
    };
    // A scroll view encloses neither itself nor its clip view. The nested one counts as an
    // ordinary view of the outer document, while its own document belongs to the nearer of the
    // two.
    for (const Case c :
         {Case{document.get(), scroll.get()}, Case{inner.get(), scroll.get()},
          Case{nested.get(), scroll.get()}, Case{nestedDocument.get(), nested.get()},
          Case{scroll.get(), nullptr}, Case{scroll->contentView(), nullptr}, Case{outside.get(), nullptr}})
        EXPECT_EQ(c.view->enclosingScrollView(), c.expected);
}

TEST_F(ScrollViewTest, ANewDocumentReplacesTheOldAndShowsFromItsTop) {
    clip().setBoundsOrigin({0, 500});
    auto replacement = std::make_shared<BandedView>(Rect{0, 0, 200, 300});
    scroll->setDocumentView(replacement);

    EXPECT_EQ(document->superview(), nullptr);
    EXPECT_EQ(document->enclosingScrollView(), nullptr);
    EXPECT_EQ(scroll->documentView(), replacement.get());
    EXPECT_EQ(clip().bounds().y, 0);
    // The shorter document limits the scroll.
    clip().setBoundsOrigin({0, 500});
    // The new document is 300 tall and 100 of it is visible, so 500 is cut to 200.
    EXPECT_EQ(clip().bounds().y, 200);
}

TEST_F(ScrollViewTest, EveryScrollAnnouncesTheClipViewsNewBounds) {
    std::vector<double> scrolledTo;
    // The address of the local vector serves as the observer's identity, and naming the clip view
    // limits the notices to this one.
    NotificationCenter::defaultCenter().addObserver(
        &scrolledTo, ClipView::boundsDidChangeNotification, &clip(), [&](const Notification& n) {
            scrolledTo.push_back(static_cast<const ClipView*>(n.object)->bounds().y);
        });
    clip().setBoundsOrigin({0, 120});
    clip().setBoundsOrigin({0, 120});
    clip().animateBoundsOrigin({0, 300}, 1.0);
    clip().finishAnimations();
    document->scrollPoint({0, 40});
    // The handler refers to the local vector, so it has to be removed before the test returns.
    NotificationCenter::defaultCenter().removeObserver(&scrolledTo);

    // Only a lower bound, which leaves open whether repeating 120 adds an entry. The first, last
    // and last but one are checked by position instead.
    ASSERT_GE(scrolledTo.size(), 3u);
    EXPECT_EQ(scrolledTo.front(), 120);
    EXPECT_EQ(scrolledTo[scrolledTo.size() - 2], 300);
    EXPECT_EQ(scrolledTo.back(), 40);
}

TEST_F(ScrollViewTest, APointOfTheDocumentOrOfAViewInsideItScrollsToTheTopLeft) {
    auto inner = std::make_shared<View>(Rect{0, 600, 50, 50});
    document->addSubview(inner);
    struct Case {
        const std::shared_ptr<View> view;
        Point point;
        double shownY;
    };
    // The point is converted to the document first: 25 in a view at 600 gives 625, and -700 gives
    // -100, which is cut to 0. For the document itself, 1950 is cut to 1900.
    for (const Case& c : {Case{document, {0, 350}, 350}, Case{inner, {0, 25}, 625},
                          Case{document, {0, 1950}, 1900}, Case{inner, {0, -700}, 0}}) {
        c.view->scrollPoint(c.point);
        EXPECT_EQ(clip().bounds().y, c.shownY) << c.point.y;
        EXPECT_EQ(bandAtTop(), BandedView::bandAt(c.shownY)) << c.point.y;
    }
}

TEST_F(ScrollViewTest, TheDocumentsVisibleRectAndConversionsFollowTheScroll) {
    clip().setBoundsOrigin({0, 300});
    const Size content = scroll->contentSize();
    EXPECT_EQ(content, clip().bounds().size());
    EXPECT_EQ(content.height, 100);
    EXPECT_EQ(document->visibleRect(), (Rect{0, 300, content.width, 100}));
    // The clip view's own coordinates are the document's.
    EXPECT_EQ(document->convertPointToView({5, 350}, &clip()), (Point{5, 350}));
    // A null view stands for the window. With the document scrolled by 300, its point 350 appears
    // at 50, and the way back adds the 300 again.
    EXPECT_EQ(document->convertPointToView({5, 350}, nullptr), (Point{5, 50}));
    EXPECT_EQ(document->convertPointFromView({5, 50}, nullptr), (Point{5, 350}));
}

TEST(ScrollViewLifetimeTest, ViewsHeldElsewhereOutliveTheirScrollView) {
    auto document = std::make_shared<BandedView>(Rect{0, 0, 100, 1000});
    std::shared_ptr<View> clip;
    {
        Window window({50, 50, 100, 100});
        auto scroll = std::make_shared<ScrollView>();
        window.setContentView(scroll);
        scroll->setDocumentView(document);
        // Takes a share in the clip view, so that it survives the scroll view and the window at
        // the end of the scope.
        clip = scroll->contentView()->shared_from_this();
        window.makeKeyAndOrderFront();
    }
    EXPECT_EQ(clip->superview(), nullptr);
    // Only the link to the scroll view is gone; the clip view still holds the document.
    EXPECT_EQ(document->superview(), clip.get());
    EXPECT_EQ(document->enclosingScrollView(), nullptr);
    // The document can still paint without a window: row 25 lies in band 2, which covers 20 to 29.
    EXPECT_EQ(BandedView::bandOf(document->widget()->grab().toImage().pixelColor(0, 25)), 2);
    // Drops the last share in the clip view, which must release the document without destroying
    // it.
    clip.reset();
    EXPECT_EQ(document->superview(), nullptr);
}

} // namespace
