/*
 * Drives controls as a user would, with clicks and keys sent to the Qt widgets behind them, and
 * checks which of those inputs send the control's action. The fixture shows a window, puts
 * controls into it and finds the Qt widget inside a view. Actions record into local variables,
 * which lets a test tell changes by the user from changes made in code: the former send the
 * action, the latter do not.
 */
#include "platform/ui/Button.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

class ControlsTest : public testing::Test {
protected:
    void SetUp() override { window.makeKeyAndOrderFront(); }

    // Hands the view back with its own type, so a test can create, add and keep a control in one
    // expression.
    template <typename T> std::shared_ptr<T> add(std::shared_ptr<T> view) {
        window.contentView()->addSubview(view);
        return view;
    }
    // The search goes through all descendants and gives null when there is no widget of that type.
    template <typename Control> static Control* control(const View& view) {
        return view.widget()->findChild<Control*>();
    }

    Window window{{40, 40, 400, 200}};
};

} // namespace

TEST_F(ControlsTest, ClickingARadioButtonSwitchesItsGroupAndSendsItsAction) {
    auto real = add(std::make_shared<Button>(Rect{10, 10, 120, 24}, "Real Time", Button::Type::radio));
    auto pretend = add(std::make_shared<Button>(Rect{140, 10, 120, 24}, "Pretend Time", Button::Type::radio));
    // The tag tells the two senders apart in the shared action below.
    pretend->setTag(1);
    std::vector<int> clicked;
    for (const auto& button : {real, pretend})
        button->setAction([&](Button& sender) { clicked.push_back(sender.tag()); });
    // Gives the group a button that is on, so the click has one to switch off. It leaves no entry
    // in clicked.
    real->setState(true);

    QTest::mouseClick(control<QRadioButton>(*pretend), Qt::LeftButton);
    EXPECT_TRUE(pretend->state());
    EXPECT_FALSE(real->state());
    // Clicking the button that is on leaves it on.
    QTest::mouseClick(control<QRadioButton>(*pretend), Qt::LeftButton);
    EXPECT_TRUE(pretend->state());
    // Two entries for two clicks: the second sent the action although it changed no state.
    EXPECT_EQ(clicked, (std::vector<int>{1, 1}));

    // Set in code: no action.
    real->setState(true);
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(pretend->title(), "Pretend Time");
}

TEST_F(ControlsTest, APushButtonSendsItsActionOnlyWhileEnabled) {
    auto button = add(std::make_shared<Button>(Rect{10, 10, 80, 28}, "Clear", Button::Type::push));
    int clicks = 0;
    button->setAction([&](Button&) { ++clicks; });
    QTest::mouseClick(control<QPushButton>(*button), Qt::LeftButton);
    button->setEnabled(false);
    QTest::mouseClick(control<QPushButton>(*button), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // A push button does not stay on after a click.
    EXPECT_FALSE(button->state());
}

TEST_F(ControlsTest, ADatePickerSendsItsActionForFinishedEditsByTheUserOnly) {
    auto picker = add(std::make_shared<DatePicker>(Rect{10, 50, 260, 28}));
    std::vector<TimeInterval> edits;
    picker->setAction([&](DatePicker& sender) { edits.push_back(sender.dateValue()); });
    // Seconds from the start of 2001 UTC: 8766 days * 86400 + 43200 for the half day.
    const TimeInterval noon = 757425600; // 2025-01-01 12:00 UTC
    picker->setDateValue(noon);
    EXPECT_EQ(picker->dateValue(), noon);
    EXPECT_TRUE(edits.empty());

    // The first section is the year: one step up is one year on.
    QDateTimeEdit* edit = control<QDateTimeEdit>(*picker);
    edit->setFocus();
    // The arrow keys step the current section, so it has to be chosen before they are sent.
    edit->setCurrentSectionIndex(0);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    // Steps are no finished edit.
    EXPECT_TRUE(edits.empty());
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(edits.size(), 1u);
    // The years 2025 and 2026 have 365 days each, so two steps up are 730 days.
    EXPECT_EQ(edits[0], noon + 2 * 365 * 86400.0);
    // Finishing again without a change sends nothing.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edits.size(), 1u);

    picker->setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
}
