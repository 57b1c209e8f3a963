/*
 * Checks when a text field reports changes and when it runs its action. Keys are sent to the Qt
 * line edit behind the field, a recorder collects the change notifications, and the action appends
 * the field's value to a list. Comparing that list with a single value shows both what was sent
 * and that it was sent once.
 */
#include "platform/ui/TextField.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"
#include "support/ControlWindow.h"
#include "support/NotificationRecorder.h"

#include <QLineEdit>
#include <QTest>

#include <vector>

using namespace platform;

namespace {

class TextFieldTest : public support::ControlWindow {
protected:
    std::shared_ptr<TextField> url = add(std::make_shared<TextField>(Rect{10, 10, 300, 24}));
    support::NotificationRecorder changes{TextField::textDidChangeNotification};
    std::vector<std::string> ended;

    void SetUp() override {
        ControlWindow::SetUp();
        // Focus events need the window to be active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));
        // Each finished edit leaves one entry, holding the value at that moment.
        url->setAction([this](TextField& sender) { ended.push_back(sender.stringValue()); });
        url->setStringValue("https://example.org/glissara");
        ASSERT_TRUE(window.makeFirstResponder(url.get()));
        // Puts the cursor at the end without selecting, so typed keys append to the address
        // instead of replacing it.
        editor()->end(false);
    }
    // Closing the window ends the edit too, after this fixture's members are gone.
    void TearDown() override { url->setAction(nullptr); }
    QLineEdit* editor() const { return control<QLineEdit>(*url); }
};

TEST_F(TextFieldTest, EveryChangeByTheUserIsAnnouncedAndReturnEndsTheEdit) {
    // The recorder has been listening since before SetUp, so this also shows that setting the
    // value and the focus there announced nothing.
    EXPECT_TRUE(changes.received().empty());
    EXPECT_TRUE(editor()->hasFocus());
    EXPECT_EQ(window.firstResponder(), url.get());
    QTest::keyClicks(editor(), "/x");
    QTest::keyClick(editor(), Qt::Key_Backspace);
    // Two typed characters and one backspace make three changes; the slash remains.
    ASSERT_EQ(changes.received().size(), 3u);
    EXPECT_EQ(changes.received()[0].object, url.get());
    EXPECT_TRUE(ended.empty());
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(ended, std::vector<std::string>{"https://example.org/glissara/"});
}

TEST_F(TextFieldTest, UndoAndRedoOfTheTypingAreChangesToo) {
    QTest::keyClicks(editor(), "/v2");
    // Drops the typing's notifications, so the count of 2 below is one undo and one redo. A single
    // undo takes back all of "/v2".
    changes.clear();
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(url->stringValue(), "https://example.org/glissara");
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(url->stringValue(), "https://example.org/glissara/v2");
    EXPECT_EQ(changes.received().size(), 2u);
}

TEST_F(TextFieldTest, LosingTheFocusAfterAChangeEndsTheEditAndCodeAnnouncesNothing) {
    // Nothing was typed yet, so leaving the field does not run the action.
    window.makeFirstResponder(nullptr);
    EXPECT_TRUE(ended.empty());
    window.makeFirstResponder(url.get());
    QTest::keyClick(editor(), Qt::Key_Backspace);
    window.makeFirstResponder(nullptr);
    EXPECT_EQ(ended, std::vector<std::string>{"https://example.org/glissar"});

    // Forgets the backspace above, so that a notification from setStringValue would show.
    changes.clear();
    url->setStringValue("");
    EXPECT_TRUE(changes.received().empty());
}

} // namespace
