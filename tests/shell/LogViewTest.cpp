/*
 * Tests a log view inside a scroll view, from the arithmetic that picks the lines to draw up to
 * the pixels that result. Each line takes 18 in height and the whole view adds 16, which is where
 * most expected numbers come from. On the main thread a new list takes effect at once; from
 * another thread it waits for the main queue, so only that test has to drain before it reads the
 * messages.
 */
#include "shell/LogView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Thread.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "support/ControlWindow.h"
#include "support/EventLoop.h"
#include "support/Ink.h"
#include "sync/notifications/NotificationNames.h"

#include <gtest/gtest.h>

#include <thread>

using platform::Rect;

namespace {

std::vector<Message> numbered(int count) {
    std::vector<Message> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({"line " + std::to_string(i), std::nullopt});
    return lines;
}

class LogViewTest : public support::ControlWindow {
protected:
    // awakeFromNib is called by hand since no layout loads the view here; the tab stops on the
    // shared style depend on it.
    void SetUp() override {
        setUpAppearance();
        ControlWindow::SetUp();
        scroll = add(std::make_shared<platform::ScrollView>(Rect{0, 0, 480, 200}));
        view = std::make_shared<LogView>(Rect{0, 0, 400, 100});
        scroll->setDocumentView(view);
        view->awakeFromNib();
    }
    // Ends the view's notification registrations. One test has closed the view already, so a
    // second close must do no harm.
    void TearDown() override { view->close(); }

    std::shared_ptr<platform::ScrollView> scroll;
    std::shared_ptr<LogView> view;
};

} // namespace

TEST(LogViewLines, ABandTouchesTheLinesThatItsTopAndBottomFallIn) {
    struct Case {
        double y, h;
        std::size_t count;
        std::optional<LogView::LineRange> lines;
    };
    // The range is cut to the lines that exist: a band 2000 high over 10 lines ends at index 9. An
    // empty list, or a band that starts below the last line as 500 does with 3 lines, gives no
    // range at all.
    const Case cases[] = {
        {24, 36, 10, LogView::LineRange{1, 3}},
        {0, 10, 10, LogView::LineRange{0, 1}},
        {0, 2000, 10, LogView::LineRange{0, 9}},
        {0, 100, 0, std::nullopt},
        {500, 20, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto range = LogView::linesInBand(c.y, c.h, 18, c.count);
        // This must stop the test on a mismatch, because the checks below read both optionals.
        ASSERT_EQ(range.has_value(), c.lines.has_value()) << c.y;
        if (range) {
            EXPECT_EQ(range->first, c.lines->first) << c.y;
            EXPECT_EQ(range->last, c.lines->last) << c.y;
        }
    }
}

TEST_F(LogViewTest, ItsHeightFollowsItsLinesButIsAtLeastTheVisibleHeight) {
    // Three lines need 18 * 3 + 16 = 70, less than the visible height, so the visible height wins;
    // a hundred lines need 1816 and exceed it.
    const double visible = scroll->contentSize().height;
    view->show(numbered(3));
    EXPECT_EQ(view->frame().height, visible);
    EXPECT_EQ(view->frame().width, scroll->contentSize().width);
    view->show(numbered(100));
    EXPECT_EQ(view->frame().height, 18 * 100 + 16);
}

TEST_F(LogViewTest, AwakeningSetsTheReportTabStopsOnTheSharedStyle) {
    const auto& tabs = leftParagraphStyle()->tabStops;
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].alignment, platform::TextAlignment::right);
    EXPECT_EQ(tabs[0].location, 60);
    EXPECT_EQ(tabs[1].location, 75);
    EXPECT_EQ(tabs[2].location, 275);
    EXPECT_EQ(view->textAttributes().font.pointSize(), 12);
}

TEST_F(LogViewTest, ShowsFromTheTopAndDrawsEachLineInItsRow) {
    // Forty lines make the view 18 * 40 + 16 = 736 high, enough to scroll down to 300. Showing a
    // list again must then return to the top.
    view->show(numbered(40));
    scroll->contentView()->setBoundsOrigin({0, 300});
    view->show(numbered(40));
    EXPECT_EQ(scroll->contentView()->bounds().y, 0);

    view->show({{"", std::nullopt}, {"xxxxxxxx", std::nullopt}});
    const QImage image = picture(*view);
    // Line 1 stands from y = 24 to 42, from x = 10; line 0 is empty.
    bool inkInLine1 = false, inkInLine0 = false;
    for (int x = 10; x < 80; ++x) {
        for (int y = 26; y < 40; ++y)
            inkInLine1 |= support::isInk(image, x, y);
        for (int y = 8; y < 22; ++y)
            inkInLine0 |= support::isInk(image, x, y);
    }
    EXPECT_TRUE(inkInLine1);
    EXPECT_FALSE(inkInLine0);
}

TEST_F(LogViewTest, ALineShownFromAnotherThreadArrivesOnTheMainThread) {
    std::thread worker([this] { view->show(numbered(5)); });
    // After the join, show() has returned on the worker, so an empty list proves the change was
    // queued rather than made there.
    worker.join();
    // The list changes only where it is drawn.
    EXPECT_TRUE(view->messages().empty());
    support::drainMainThread();
    EXPECT_EQ(view->messages().size(), 5u);
}

TEST_F(LogViewTest, ClearEmptiesTheViewAndDisablesItsButton) {
    auto button =
        add(std::make_shared<platform::Button>(Rect{0, 210, 80, 24}, "Clear", platform::Button::Type::push));
    view->clearLogButton = button.get();
    view->show(numbered(2));
    view->clearLog();
    EXPECT_TRUE(view->messages().empty());
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(LogViewTest, AClosedViewNeitherObservesNorDraws) {
    view->show({{"xxxxxxxx", std::nullopt}});
    view->close();
    EXPECT_TRUE(view->isClosing());
    const auto& registrations = platform::NotificationCenter::defaultCenter().registrations();
    // Registrations are matched by the observer's address, so an entry left behind for this view
    // would be found.
    for (const auto& registration : registrations)
        EXPECT_NE(registration.observer, view.get());
    const QImage image = picture(*view);
    // This point lies in the first row, where the text set before the close would stand.
    EXPECT_FALSE(support::isInk(image, 20, 14));
}
