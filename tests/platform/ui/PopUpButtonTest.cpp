/*
 * Drives a pop-up button through its item list, its selection by index or tag, and real key and
 * mouse events on the combo box behind it. Items are addressed by index, which shifts as others
 * come and go, while the tag stays with its item. Changing the selection from code is silent; a
 * choice made by the user sends the action.
 */
#include "platform/ui/PopUpButton.h"
#include "support/ControlWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <vector>

using namespace platform;

namespace {

class PopUpButtonTest : public support::ControlWindow {
protected:
    std::shared_ptr<PopUpButton> chime = add(std::make_shared<PopUpButton>(Rect{10, 10, 200, 26}));

    // Reads the menu back in index order, so one comparison covers titles, tags and order
    // together.
    std::vector<std::pair<std::string, std::int64_t>> items() const {
        std::vector<std::pair<std::string, std::int64_t>> result;
        for (int i = 0; i < chime->numberOfItems(); ++i)
            result.emplace_back(chime->itemTitleAtIndex(i), chime->itemTagAtIndex(i));
        return result;
    }
};

TEST_F(PopUpButtonTest, ItemsAreInsertedRetitledAndRemovedWithTheirTags) {
    chime->addItem("No Chime", 0);
    chime->addItem("Rink A", 11);
    chime->addItem("Rink B", 12);
    // Inserting at 1 moves Rink A to index 2 and Rink B to 3, so the calls below retitle Rink A
    // and remove Rink B.
    chime->insertItem("Studio", 30, 1);
    chime->setItemTitleAtIndex(2, "Main Rink");
    chime->setItemTagAtIndex(2, 15);
    chime->removeItemAtIndex(3);
    EXPECT_EQ(items(), (std::vector<std::pair<std::string, std::int64_t>>{
                           {"No Chime", 0}, {"Studio", 30}, {"Main Rink", 15}}));
    EXPECT_EQ(chime->indexOfItemWithTag(15), 2);
    EXPECT_EQ(chime->indexOfItemWithTag(12), -1);
    // Indexes outside the items change nothing.
    chime->insertItem("Late", 1, 9);
    chime->removeItemAtIndex(-1);
    chime->setItemTitleAtIndex(5, "x");
    EXPECT_EQ(chime->numberOfItems(), 3);
    EXPECT_EQ(chime->itemTitleAtIndex(5), "");
    chime->removeAllItems();
    EXPECT_EQ(chime->numberOfItems(), 0);
    EXPECT_EQ(chime->indexOfSelectedItem(), -1);
}

TEST_F(PopUpButtonTest, SelectingByTagFindsTheItemOrSelectsNone) {
    // No selection needs a value of its own, since 0 is an ordinary tag here.
    EXPECT_EQ(chime->selectedTag(), std::nullopt);
    chime->addItem("No Chime", 0);
    // The first item of a menu is not selected by itself.
    EXPECT_EQ(chime->indexOfSelectedItem(), -1);
    chime->addItem("Rink A", 11);
    chime->addItem("Rink B", 12);
    EXPECT_TRUE(chime->selectItemWithTag(12));
    EXPECT_EQ(chime->indexOfSelectedItem(), 2);
    EXPECT_EQ(chime->selectedTag(), 12);
    // The selection stays on its item when one is inserted before it.
    chime->insertItem("Studio", 30, 0);
    EXPECT_EQ(chime->selectedTag(), 12);
    // A tag that is not found clears the earlier selection instead of keeping it.
    EXPECT_FALSE(chime->selectItemWithTag(99));
    EXPECT_EQ(chime->indexOfSelectedItem(), -1);
    chime->selectItemAtIndex(1);
    // With Studio inserted in front, index 1 is now No Chime, whose tag is 0.
    EXPECT_EQ(chime->selectedTag(), 0);
}

TEST_F(PopUpButtonTest, TagsKeepIDsWiderThanThirtyTwoBits) {
    // The low 32 bits of this tag equal 5, Rink A's tag; a tag cut to 32 bits would find index 0
    // instead of 1.
    const std::int64_t wide = (std::int64_t(1) << 32) + 5;
    chime->addItem("Rink A", 5);
    chime->addItem("Rink B", wide);
    EXPECT_EQ(chime->itemTagAtIndex(1), wide);
    EXPECT_EQ(chime->indexOfItemWithTag(wide), 1);
    EXPECT_TRUE(chime->selectItemWithTag(wide));
    EXPECT_EQ(chime->selectedTag(), wide);
}

TEST_F(PopUpButtonTest, TheUsersChoiceFromTheMenuSendsTheActionAndCodeDoesNot) {
    for (const auto& [title, tag] : {std::pair{"No Chime", 0}, {"Rink A", 11}, {"Rink B", 12}})
        chime->addItem(title, tag);
    std::vector<int> chosen;
    // The -1 would expose an action sent while nothing is selected.
    chime->setAction([&](PopUpButton& sender) { chosen.push_back(sender.selectedTag().value_or(-1)); });
    chime->selectItemAtIndex(0);
    chime->selectItemWithTag(11);
    EXPECT_TRUE(chosen.empty());

    // Keys on the closed button step through the items as the user's choice.
    QComboBox* box = control<QComboBox>(*chime);
    box->setFocus();
    // Code left Rink A selected, so one step down lands on Rink B, tag 12.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(chosen, std::vector<int>{12});

    // A click opens the menu; Up and Return choose the item above.
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* menu = box->view();
    ASSERT_TRUE(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Return);
    // Moving the highlight with Up sends nothing by itself; only Return adds the one new entry.
    EXPECT_EQ(chosen, (std::vector<int>{12, 11}));
}

TEST_F(PopUpButtonTest, SizeToFitWidensForTheLongestTitle) {
    chime->addItem("A", 1);
    chime->sizeToFit();
    const double narrow = chime->frame().width;
    chime->addItem("The Municipal Skating Centre West", 2);
    chime->sizeToFit();
    // The margin of 150 rules out a fixed or barely changed width, while the height keeps the 26
    // it was created with.
    EXPECT_GT(chime->frame().width, narrow + 150);
    EXPECT_EQ(chime->frame().height, 26);
}

} // namespace
