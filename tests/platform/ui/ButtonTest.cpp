/*
 * Checks buttons from both sides: clicks go in through the underlying Qt widget, and results are
 * read from the Button's state, its action and its drawn pixels. The fixture places each button in
 * a test window and finds a red image in its picture by scanning for red columns. Repeating
 * buttons are tested without waiting, by fixing the clock and firing their timer by hand.
 * Programmatic clicks, disabled buttons and sizing are covered as well.
 */
#include "platform/ui/Button.h"
#include "platform/core/Clock.h"
#include "platform/core/Image.h"
#include "platform/core/Timer.h"
#include "support/ControlWindow.h"
#include "support/ImageFixture.h"

#include <QAbstractButton>
#include <QTest>

#include <optional>
#include <vector>

using namespace platform;

namespace {

class ButtonTest : public support::ControlWindow {
protected:
    // The repeat test fixes the time for the whole process, so the real clock is restored after
    // every test.
    void TearDown() override { Clock::setNow(std::nullopt); }

    std::shared_ptr<Button> button(Button::Type type, const std::string& title = "Fit") {
        return add(std::make_shared<Button>(Rect{10, 10, 160, 32}, title, type));
    }
    static void click(const Button& button) {
        QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    }
    // The left and right ends of the red pixels in the button's picture; (-1, -1) without any.
    static std::pair<int, int> redSpan(const Button& button) {
        const QImage image = picture(button);
        // Columns are scanned from left to right, so the first hit fixes the left end and each
        // later hit moves the right end. Both ends are inclusive: the width is right - left + 1.
        int left = -1, right = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                    if (left < 0) left = x;
                    right = x;
                }
            }
        return {left, right};
    }
};

TEST_F(ButtonTest, ACheckBoxTurnsOnAndOffWithEachClickAndSendsItsAction) {
    auto box = button(Button::Type::checkBox);
    std::vector<bool> states;
    // The action reads the state from its sender, so the recorded values show that the state
    // changes before the action is sent.
    box->setAction([&](Button& sender) { states.push_back(sender.state()); });
    click(*box);
    click(*box);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    box->setState(true);
    EXPECT_TRUE(box->state());
    // Setting the state in code sends no action, so the two clicks remain the only entries.
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(ButtonTest, PerformClickActsAsAClickByTheUserAndNotWhileDisabled) {
    struct Case {
        Button::Type type;
        bool stateAfter;
    };
    for (const Case& c : {Case{Button::Type::push, false}, Case{Button::Type::radio, true},
                          Case{Button::Type::checkBox, true}}) {
        auto target = button(c.type);
        auto sibling = button(c.type);
        // The sibling is switched on first to see what the click does to it. A radio sibling is
        // switched off by the target and a check box stays on, while a push button does not hold a
        // state and reads false throughout.
        sibling->setState(true);
        int actions = 0;
        target->setAction([&](Button&) { ++actions; });
        target->performClick();
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(target->state(), c.stateAfter);
        // Only radio buttons switch their siblings off.
        EXPECT_EQ(sibling->state(), c.type == Button::Type::checkBox);
        // A disabled button must ignore performClick entirely: neither the action count nor the
        // state may move.
        target->setEnabled(false);
        target->performClick();
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(target->state(), c.stateAfter);
        // Takes both buttons out of the window so that the next type starts without leftover
        // siblings.
        target->removeFromSuperview();
        sibling->removeFromSuperview();
    }
}

TEST_F(ButtonTest, ARepeatingButtonActsOnThePressThenAfterTheDelayAndEveryIntervalUntilReleased) {
    const TimeInterval now = 800000000;
    // With a fixed clock the first fire date can be compared exactly with now + 0.5.
    Clock::setNow(now);
    auto larger = button(Button::Type::push, "+");
    larger->setPeriodicDelay(0.5, 0.2);
    int actions = 0;
    larger->setAction([&](Button&) { ++actions; });
    QAbstractButton* qt = control<QAbstractButton>(*larger);

    QTest::mousePress(qt, Qt::LeftButton);
    // The press itself acts at once; the delay applies only to the first repeat.
    EXPECT_EQ(actions, 1);
    Timer* repeat = larger->periodicTimer();
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->fireDate(), now + 0.5);
    EXPECT_EQ(repeat->interval(), 0.2);
    // Fires twice by hand, giving 1 action from the press and 2 repeats, 3 in all.
    repeat->fire();
    repeat->fire();
    EXPECT_EQ(actions, 3);

    QTest::mouseRelease(qt, Qt::LeftButton);
    EXPECT_EQ(larger->periodicTimer(), nullptr);
    // The release ends the repeating and is not counted as a further click.
    EXPECT_EQ(actions, 3);

    // A button disabled while it is held (the last page reached) stops repeating.
    QTest::mousePress(qt, Qt::LeftButton);
    ASSERT_NE(larger->periodicTimer(), nullptr);
    // Disabling has to stop the timer by itself, since no release has come yet. The count is 4
    // because only the second press was added.
    larger->setEnabled(false);
    EXPECT_EQ(larger->periodicTimer(), nullptr);
    EXPECT_EQ(actions, 4);
}

TEST_F(ButtonTest, APlainPushButtonActsOnTheReleaseOnly) {
    auto plain = button(Button::Type::push);
    int actions = 0;
    plain->setAction([&](Button&) { ++actions; });
    QAbstractButton* qt = control<QAbstractButton>(*plain);
    QTest::mousePress(qt, Qt::LeftButton);
    EXPECT_EQ(actions, 0);
    // Without a periodic delay no timer is made, and the action waits for the release.
    EXPECT_EQ(plain->periodicTimer(), nullptr);
    QTest::mouseRelease(qt, Qt::LeftButton);
    EXPECT_EQ(actions, 1);
}

TEST_F(ButtonTest, TheImageStandsLeftOrRightOfTheTitleOrAlone) {
    auto red = std::make_shared<const Image>(support::encodedImage(12, 12, "PNG", 0xFFFF0000));
    auto withImage = button(Button::Type::push, "Rinks");
    withImage->setImage(red);
    EXPECT_EQ(withImage->image(), red);
    // The button is 160 wide, so the middle is at 80. The picture's columns are compared with it
    // directly.
    const double middle = withImage->frame().width / 2;

    const auto [leftStart, leftEnd] = redSpan(*withImage);
    // The image must appear at its full 12 pixel width, neither scaled nor cut.
    EXPECT_EQ(leftEnd - leftStart + 1, 12);
    EXPECT_LT(leftEnd, middle);

    withImage->setImagePosition(Button::ImagePosition::imageRight);
    const auto [rightStart, rightEnd] = redSpan(*withImage);
    EXPECT_EQ(rightEnd - rightStart + 1, 12);
    EXPECT_GT(rightStart, middle);

    const double withTitle = withImage->intrinsicContentSize().width;
    withImage->setImagePosition(Button::ImagePosition::imageOnly);
    // Without the title the button needs less width, though the title itself is kept, as the next
    // check shows.
    EXPECT_LT(withImage->intrinsicContentSize().width, withTitle);
    EXPECT_EQ(withImage->title(), "Rinks");
    const auto [aloneStart, aloneEnd] = redSpan(*withImage);
    // Alone, the image is centred, give or take 2 pixels for rounding and the button's borders.
    EXPECT_NEAR((aloneStart + aloneEnd) / 2.0, middle, 2);

    withImage->setImage(nullptr);
    // Removing the image leaves no red, for which redSpan gives -1.
    EXPECT_EQ(redSpan(*withImage).first, -1);
}

TEST_F(ButtonTest, SizeToFitGivesTheFrameTheSizeTheTitleNeeds) {
    auto shortTitle = button(Button::Type::radio, "Ice");
    auto longTitle = button(Button::Type::radio, "Studio Rink and Party Room");
    shortTitle->sizeToFit();
    longTitle->sizeToFit();
    EXPECT_EQ(shortTitle->frame().size(), shortTitle->intrinsicContentSize());
    EXPECT_GT(longTitle->frame().width, shortTitle->frame().width + 100);
    // Fitting changes only the size; the top left corner stays where the button was placed.
    EXPECT_EQ(longTitle->frame().origin(), (Point{10, 10}));
}

} // namespace
