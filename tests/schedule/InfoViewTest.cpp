/*
 * Exercises InfoView inside a real window: where its text lands, measured from the ink in a
 * grabbed image, and which clicks run its action. The fixture puts the view into the window and
 * shows it before each test, so rendering and mouse events act on a live widget.
 */
#include "schedule/InfoView.h"

#include "platform/ui/Window.h"
#include "shell/SharedStyles.h"
#include "support/EventLoop.h"
#include "support/Ink.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class InfoViewTest : public testing::Test {
protected:
    void SetUp() override {
        setUpAppearance();
        platform::Appearance::setCurrent(platform::Appearance::Name::light);
        window.contentView()->addSubview(view);
        window.makeKeyAndOrderFront();
    }
    void show(const std::string& text) {
        view->setText(platform::AttributedString(
            text, {platform::Font::systemFont(20), platform::Color::black(), centeredParagraphStyle()}));
    }
    QImage render() const { return view->widget()->grab().toImage(); }

    platform::Window window{{40, 40, 400, 200}};
    std::shared_ptr<InfoView> view = std::make_shared<InfoView>(platform::Rect{0, 0, 300, 80});
};

} // namespace

TEST_F(InfoViewTest, TheTextStandsCentredBetweenItsInsets) {
    show("Rink");
    const QRect one = support::inkBounds(render());
    ASSERT_FALSE(one.isEmpty());
    // QRect's bottom and right are the last inked pixels, so the extra 1 makes both sides count
    // blank pixels. The tolerances leave room for the shape of the glyphs.
    EXPECT_NEAR(one.top(), 80 - 1 - one.bottom(), 6);
    EXPECT_NEAR(one.left(), 300 - 1 - one.right(), 3);

    // Too long for its lines: cut, and kept inside the 6-point insets.
    show(std::string(200, 'W'));
    const QRect cut = support::inkBounds(render());
    EXPECT_GE(cut.left(), int(InfoView::inset));
    EXPECT_LE(cut.right(), 300 - int(InfoView::inset));
}

TEST_F(InfoViewTest, ADoubleClickRunsItsActionAndASingleClickDoesNot) {
    int runs = 0;
    view->setDoubleClickAction([&](InfoView& sender) {
        EXPECT_EQ(&sender, view.get());
        ++runs;
    });
    // The handler may run later from the event loop, so the count is read again after draining; a
    // final 1 also rules out a late run from this single click.
    QTest::mouseClick(view->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    EXPECT_EQ(runs, 0);
    QTest::mouseDClick(view->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    support::drainMainThread();
    EXPECT_EQ(runs, 1);
}
