/*
 * Checks which button index an alert reports, by two routes. The AlertTest fixture installs a
 * responder that records the alert's texts and returns a chosen index, so no box has to be
 * pressed. The AlertShownTest case has no responder and presses a button on the real message box
 * from a timer. Both routes count buttons from 0 in the order they were added.
 */
#include "platform/ui/Alert.h"
#include "platform/ui/Window.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct Seen {
    std::string message;
    std::string information;
    std::vector<std::string> buttons;
};

class AlertTest : public testing::Test {
protected:
    // The responder captures this fixture but is set on the Alert class itself, so it would
    // outlive the test if TearDown did not remove it.
    void SetUp() override {
        Alert::setAutoResponder([this](const Alert& alert) {
            seen.push_back({alert.messageText(), alert.informativeText(), alert.buttonTitles()});
            return answer;
        });
    }
    void TearDown() override { Alert::setAutoResponder(nullptr); }

    std::vector<Seen> seen;
    // Read each time the responder runs, so a test can change it between two runs of the same
    // alert.
    int answer = 0;
};

// "Review" has index 0 and "Cancel Quit" index 1, which the tests below rely on.
Alert reviewAlert() {
    Alert alert;
    alert.setMessageText("You have 2 open documents with unsaved changes.");
    alert.setInformativeText("These documents must be closed before you can quit.");
    alert.addButton("Review");
    alert.addButton("Cancel Quit");
    return alert;
}

// Presses the button of that title on the alert box once it shows.
void pressWhenShown(const QString& title) {
    // Must be called before runModal, which blocks: the timer then fires inside the box's own
    // event loop. While no message box is the active modal widget, the function schedules itself
    // again.
    QTimer::singleShot(0, [title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return pressWhenShown(title);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == title) button->click();
    });
}

} // namespace

TEST_F(AlertTest, TheResponderSeesTheAlertAndChoosesTheButton) {
    answer = 1;
    Alert alert = reviewAlert();
    EXPECT_EQ(alert.runModal(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, "You have 2 open documents with unsaved changes.");
    EXPECT_EQ(seen[0].information, "These documents must be closed before you can quit.");
    EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"Review", "Cancel Quit"}));

    // An answer outside the buttons is held to the last one.
    answer = 7;
    // With two buttons the highest index is 1, so 7 comes back as 1.
    EXPECT_EQ(alert.runModal(), 1);
}

TEST_F(AlertTest, AnAlertWithoutButtonsHasAnOkButton) {
    Alert alert;
    alert.setMessageText("Server unreachable");
    EXPECT_EQ(alert.runModal(), 0);
    EXPECT_EQ(seen.at(0).buttons, (std::vector<std::string>{"OK"}));
}

TEST_F(AlertTest, ASheetAnswersItsCompletionFromTheEventLoop) {
    answer = 1;
    Window window;
    std::optional<int> pressed;
    Alert alert = reviewAlert();
    alert.beginSheetModalForWindow(window, [&](int button) { pressed = button; });
    // The completion must not run inside beginSheetModalForWindow, so nothing is set until the
    // event loop turns.
    EXPECT_FALSE(pressed);
    // An assertion rather than an expectation, because the next check reads the optional and needs
    // it filled.
    ASSERT_TRUE(support::runLoopUntil([&] { return pressed.has_value(); }));
    EXPECT_EQ(*pressed, 1);
}

TEST(AlertShownTest, TheAnswerIsTheIndexOfThePressedButtonInTheOrderAdded) {
    // The box orders its buttons by role; the answer must still follow the alert's order.
    const std::vector<std::string> titles = {"Delete", "Cancel", "Keep"};
    // Each title gets a fresh alert, and the expected answer is its place in the list: pressing
    // "Keep" must give 2 wherever the box puts that button.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        Alert alert;
        alert.setMessageText("Remove the rink?");
        for (const std::string& title : titles)
            alert.addButton(title);
        pressWhenShown(QString::fromStdString(titles[i]));
        EXPECT_EQ(alert.runModal(), int(i)) << titles[i];
    }
}
