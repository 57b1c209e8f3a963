#include "platform/ui/Popover.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"
#include "support/EventLoop.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Content that fills a square with red, so that its place in the popover shows.
class SquareView final : public View {
public:
    using View::View;
    void drawRect(GraphicsContext& context, const Rect&) override {
        context.setFillColor(Color(1, 0, 0));
        context.fillRect({10, 10, 20, 20});
    }
};

// Content that fills itself with the window background, which differs in light and dark.
class BackgroundView final : public View {
public:
    using View::View;
    void drawRect(GraphicsContext& context, const Rect&) override {
        context.setFillColor(Color::windowBackgroundColor());
        context.fillRect(bounds());
        ++paints;
    }
    int paints = 0;
};

class PopoverTest : public testing::Test {
protected:
    void SetUp() override {
        window.makeKeyAndOrderFront();
        window.contentView()->addSubview(button);
        button->setAction([this](Button&) { ++clicks; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.widget()));
    }

    std::unique_ptr<Popover> makePopover() {
        auto popover = std::make_unique<Popover>();
        popover->setContentView(std::make_shared<SquareView>(Rect{0, 0, 120, 60}));
        popover->setDidClose([this](Popover& closed) { closes.push_back(&closed); });
        return popover;
    }
    static QWidget* popupOf(const Popover& popover) { return popover.contentView()->widget()->window(); }
    // A click as the window system delivers it: to the window, which hands it to an open popup.
    void clickInWindow(Point point) {
        QTest::mouseClick(window.widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(point.x), int(point.y)));
    }

    Window window{{40, 40, 400, 300}};
    std::shared_ptr<Button> button =
        std::make_shared<Button>(Rect{20, 200, 80, 28}, "Refresh", Button::Type::push);
    int clicks = 0;
    std::vector<Popover*> closes;
};

} // namespace

TEST(PopoverPlacementTest, GoesToThePreferredEdgeOrTheOppositeOneAndStaysOnScreen) {
    const Rect screen{0, 0, 800, 600};
    const Size size{120, 60};
    struct Case {
        Rect anchor;
        RectEdge edge;
        Rect expected;
    };
    const Case cases[] = {
        // Right of the anchor, centred on it.
        {{100, 100, 80, 28}, RectEdge::maxX, {184, 84, 120, 60}},
        // Above and below (flipped: minY is the top edge).
        {{100, 100, 80, 28}, RectEdge::minY, {80, 36, 120, 60}},
        {{100, 100, 80, 28}, RectEdge::maxY, {80, 132, 120, 60}},
        // No room above: below instead.
        {{100, 20, 80, 28}, RectEdge::minY, {80, 52, 120, 60}},
        // No room on the right: on the left.
        {{700, 100, 80, 28}, RectEdge::maxX, {576, 84, 120, 60}},
        // Centred past the screen's left edge: moved back onto it.
        {{10, 300, 20, 20}, RectEdge::maxY, {0, 324, 120, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Popover::frameForAnchor(c.anchor, size, c.edge, screen), c.expected)
            << c.anchor.x << "," << c.anchor.y;
}

TEST_F(PopoverTest, ShowsItsContentNextToTheViewsRectangle) {
    auto popover = makePopover();
    popover->showRelativeToRect(button->bounds(), *button, RectEdge::maxX);
    ASSERT_TRUE(popover->isShown());
    EXPECT_EQ(popover->positioningView(), button.get());

    const QPoint buttonOnScreen = button->widget()->mapToGlobal(QPoint(0, 0));
    const QRect expected(buttonOnScreen.x() + 80 + int(Popover::anchorGap), buttonOnScreen.y() + 14 - 30, 120,
                         60);
    QWidget* popup = popupOf(*popover);
    EXPECT_EQ(popup->geometry(), expected);

    const QImage image = popup->grab().toImage();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(60, 45), QColor(255, 0, 0));
}

TEST_F(PopoverTest, AClickOutsideClosesItAtOnceAndDoesNotReachTheButtonUnderIt) {
    std::unique_ptr<Popover> popover = makePopover();
    Popover* shown = popover.get();
    // The owner lets go of the popover when it closes, as a window controller does.
    popover->setDidClose([&](Popover& closed) {
        closes.push_back(&closed);
        popover.reset();
    });
    shown->showRelativeToRect(button->bounds(), *button, RectEdge::maxX);
    ASSERT_TRUE(support::runLoopUntil([&] { return QApplication::activePopupWidget() != nullptr; }));

    clickInWindow({50, 210});
    EXPECT_EQ(closes, std::vector<Popover*>{shown});
    EXPECT_EQ(popover, nullptr);
    support::drainMainThread();
    EXPECT_EQ(clicks, 0);

    // With the popover gone, the next click reaches the button.
    clickInWindow({50, 210});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopoverTest, EscapeClosesIt) {
    auto popover = makePopover();
    popover->showRelativeToRect(button->bounds(), *button, RectEdge::minY);
    QTest::keyClick(popover->contentView()->widget(), Qt::Key_Escape);
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(closes, std::vector<Popover*>{popover.get()});
    // Closed already: closing again reports nothing.
    popover->close();
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(PopoverTest, AViewShowsOnePopoverAtATime) {
    auto other = std::make_shared<Button>(Rect{200, 200, 80, 28}, "Options", Button::Type::push);
    window.contentView()->addSubview(other);
    auto first = makePopover();
    auto second = makePopover();
    auto elsewhere = makePopover();
    elsewhere->showRelativeToRect(other->bounds(), *other, RectEdge::maxY);
    first->showRelativeToRect(button->bounds(), *button, RectEdge::maxY);

    second->showRelativeToRect(button->bounds(), *button, RectEdge::maxY);
    EXPECT_TRUE(second->isShown());
    EXPECT_FALSE(first->isShown());
    EXPECT_EQ(closes, std::vector<Popover*>{first.get()});

    // Showing the same popover again moves it and closes nothing.
    second->showRelativeToRect(button->bounds(), *button, RectEdge::minY);
    EXPECT_TRUE(second->isShown());
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(PopoverTest, ItsContentTakesTheLookOfTheWindowItWasShownFrom) {
    // The red component, in 8 bits, of the background in that look.
    const auto inLook = [](Appearance::Name name) {
        return int(std::lround(Color::windowBackgroundColor().rgba(name).red * 255));
    };
    const Appearance::Name other =
        Appearance::current() == Appearance::Name::dark ? Appearance::Name::light : Appearance::Name::dark;
    window.setAppearance(other);
    Popover popover;
    auto content = std::make_shared<BackgroundView>(Rect{0, 0, 100, 50});
    popover.setContentView(content);
    popover.showRelativeToRect(button->bounds(), *button, RectEdge::maxY);
    const auto shownColor = [&] {
        return popover.contentView()->widget()->grab().toImage().pixelColor(50, 25).red();
    };
    EXPECT_EQ(shownColor(), inLook(other));

    // The window changes its look while the popover is open (as its options popover does): it redraws.
    support::drainMainThread();
    const int paints = content->paints;
    window.setAppearance(Appearance::current());
    EXPECT_TRUE(support::runLoopUntil([&] { return content->paints > paints; }));
    EXPECT_EQ(shownColor(), inLook(Appearance::current()));
}
