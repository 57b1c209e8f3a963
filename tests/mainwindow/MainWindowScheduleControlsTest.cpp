/*
 * Drives the controls beside a schedule window's pages and checks what they change, both in the
 * controller and in the pager's pages. Two plain tests first pin the rules for venue choice and
 * text size steps. The others run on a window whose rink has the venues 7, 9 and 5, in that order,
 * and start in the weekly view with venue 7 chosen. They either click the real Qt control or set a
 * control's state and call the controller's action themselves. Some effects arrive later on the
 * main thread, so those tests run the event loop before they look.
 */
#include "ScheduleWindowFixture.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/ScheduleFontSize.h"
#include "mainwindow/VenueChoice.h"
#include "platform/ui/ActionTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "platform/ui/detail/ViewWidget.h"
#include "schedule/DailyScheduleView.h"
#include "shell/ImageDisplayView.h"
#include "support/EventLoop.h"
#include "sync/files/MainFile.h"
#include "sync/rink/RinkFileEncoder.h"

#include <QAbstractButton>
#include <QTest>

using namespace fixture;

namespace {

// The store is an empty weak pointer: these venues belong to no rink, and the choice rules below
// need just the list itself.
std::shared_ptr<Venue> venue(std::int64_t id, VenueKind kind, std::string name, std::int64_t order) {
    return std::make_shared<Venue>(id, kind, std::move(name), "", order, std::weak_ptr<RinkStore>());
}

// Both rules are checked against a list that holds only 4 and 8, in that order.
TEST(VenueChoice, ChoicesTheRinkNoLongerHasGiveWayToItsFirstVenue) {
    const VenueList venues{venue(4, VenueKind::iceSheet, "A", 1), venue(8, VenueKind::iceSheet, "B", 2)};
    struct Case {
        std::int64_t weekly;
        std::int64_t weeklyAfter;
    };
    // An id in the list stays even if it is not the first, so 8 stays 8. The ids 0 and 99 are not
    // in the list, and both become 4, its first entry.
    for (const Case& c : {Case{8, 8}, Case{0, 4}, Case{99, 4}})
        EXPECT_EQ(validWeeklyVenueID(venues, c.weekly), c.weeklyAfter) << c.weekly;
    // Without venues there is no first one to fall back to, so even the id 8 ends as 0.
    EXPECT_EQ(validWeeklyVenueID({}, 8), 0);

    using IDs = std::vector<std::int64_t>;
    struct DailyCase {
        IDs chosen;
        IDs after;
    };
    // Valid ids keep the order they were chosen in: {8, 4} is not sorted into {4, 8}. An unknown
    // id is dropped by itself, so {4, 9} becomes {4}. The first venue steps in only if nothing is
    // left, as for {9, 7} and for the empty list.
    for (const DailyCase& c :
         {DailyCase{{8, 4}, {8, 4}}, DailyCase{{4, 9}, {4}}, DailyCase{{9, 7}, {4}}, DailyCase{{}, {4}}})
        EXPECT_EQ(validDailyVenueIDs(venues, c.chosen), c.after);
    // The fallback needs a venue too: with an empty rink the result is empty, not the 4 that was
    // asked for.
    EXPECT_EQ(validDailyVenueIDs({}, {4}), IDs{});
}

TEST(ScheduleFontSize, StepsAreHalfPointsInsideSixToTwentyFour) {
    // An empty `after` means there is no step to take, which differs from a step that ends on the
    // limit.
    struct Case {
        double size;
        bool larger;
        std::optional<double> after;
    };
    // A step that would pass a limit stops on it: 23.8 + 0.5 = 24.3 gives 24, and 6.2 - 0.5 = 5.7
    // gives 6. Only a size already at the limit, 24 going up or 6 going down, gives no value.
    for (const Case& c : {Case{9, true, 9.5}, Case{9, false, 8.5}, Case{23.5, true, 24}, Case{24, true, {}},
                          Case{6.5, false, 6}, Case{6, false, {}}, Case{23.8, true, 24}, Case{6.2, false, 6}})
        EXPECT_EQ(steppedScheduleFontSize(c.size, c.larger), c.after) << c.size << " " << c.larger;
}

// Adds helpers that read the venue buttons and the chime menu back as plain values, so a whole
// list can be compared at once, order included.
class MainWindowScheduleControlsTest : public ScheduleWindowTest {
protected:
    // The tests index `venueButtons` from 0 to 2 without checking. A fatal failure here keeps
    // GoogleTest from running the test body, so a missing button fails as a count and not as a bad
    // access.
    void SetUp() override {
        ScheduleWindowTest::SetUp();
        // The venues arrived with the rink's main file and rebuilt the buttons.
        ASSERT_EQ(controller->venueButtons.size(), 3u);
    }

    std::vector<std::string> buttonTitles() const {
        std::vector<std::string> titles;
        for (const platform::Button* button : controller->venueButtons)
            titles.push_back(button->title());
        return titles;
    }
    // Pairs each title with its tag, since the tag is what ties an item to a venue: it holds the
    // venue's id, or 0 for "No Chime".
    std::vector<std::pair<std::string, std::int64_t>> chimeItems() const {
        std::vector<std::pair<std::string, std::int64_t>> items;
        platform::PopUpButton& chime = *controller->chimePopUpButton;
        for (int index = 0; index < chime.numberOfItems(); ++index)
            items.emplace_back(chime.itemTitleAtIndex(index), chime.itemTagAtIndex(index));
        return items;
    }
    // A real click in the middle of the button's Qt control.
    static void click(const platform::View& button) {
        // The platform view wraps the Qt button as a child widget, and the click has to go to that
        // child. The assertion below leaves only this helper, so after a failure the calling test
        // still runs on.
        auto* control = button.widget()->findChild<QAbstractButton*>();
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    }
};

} // namespace

TEST_F(MainWindowScheduleControlsTest, WeeklyVenueButtonsAreRadioButtonsInVenueOrder) {
    EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"Main Rink", "Studio Rink", "Party Room"}));
    // The buttons hang from the weekly/daily control, so their places are worked out from its
    // bottom edge and not from fixed numbers.
    const double top = controller->scheduleViewOptionControl->frame().maxY() + 2;
    for (std::size_t index = 0; index < 3; ++index) {
        const platform::Button& button = *controller->venueButtons[index];
        EXPECT_EQ(button.type(), platform::Button::Type::radio);
        // Rows are 22 apart and buttons 18 high, which leaves a gap of 4: the three start at
        // `top`, `top + 22` and `top + 44`.
        EXPECT_EQ(button.frame().y, top + 22 * double(index));
        EXPECT_EQ(button.frame().height, 18);
        EXPECT_EQ(button.frame().x, controller->venueButtons[0]->frame().x);
        EXPECT_EQ(button.state(), index == 0);
    }
    // The bottom counts whole rows, 3 * 22 = 66, so it lies 4 below the last button's own edge at
    // `top + 62`.
    EXPECT_EQ(controller->venueSelectionBottom, top + 66);

    controller->window()->makeKeyAndOrderFront();
    // The second button stands for venue 9. As in any radio group, choosing it must also switch
    // off the first.
    click(*controller->venueButtons[1]);
    EXPECT_EQ(controller->weeklyChosenVenueID(), 9);
    EXPECT_FALSE(controller->venueButtons[0]->state());
    EXPECT_TRUE(controller->venueButtons[1]->state());
    // The pager's other pages are checked as well as the visible one, or paging would bring up a
    // week of the old venue. The cast holds because the window is still in the weekly view.
    for (PagedView* paged : pager().pagedViews())
        EXPECT_EQ(static_cast<WeeklyScheduleView*>(paged)->chosenVenueID(), 9);
}

TEST_F(MainWindowScheduleControlsTest, DailyVenueButtonsAreCheckBoxesThatAddAndRemoveVenues) {
    // The change of mode has to replace the buttons, as the type checked below is no longer radio.
    controller->setScheduleViewOption(ScheduleViewOption::daily);
    // No daily venue was chosen for the rink: the first venue is.
    EXPECT_EQ(controller->dailyChosenVenueIDs(), std::vector<std::int64_t>{7});
    ASSERT_EQ(controller->venueButtons.size(), 3u);
    for (const platform::Button* button : controller->venueButtons)
        EXPECT_EQ(button->type(), platform::Button::Type::checkBox);
    EXPECT_TRUE(controller->venueButtons[0]->state());

    controller->window()->makeKeyAndOrderFront();
    // The click adds venue 5 to the choice and leaves 7 in it, where the weekly buttons would have
    // replaced it.
    click(*controller->venueButtons[2]);
    EXPECT_EQ(controller->dailyChosenVenueIDs(), (std::vector<std::int64_t>{7, 5}));
    // A second click on a checked box removes its venue: {7, 5} becomes {5}, then empty.
    click(*controller->venueButtons[0]);
    click(*controller->venueButtons[2]);
    // Every venue unchecked leaves none until the buttons are rebuilt.
    EXPECT_TRUE(controller->dailyChosenVenueIDs().empty());
    // The rebuild applies the rule for an empty choice again, so the first venue, 7, comes back.
    controller->rebuildVenueButtons();
    EXPECT_EQ(controller->dailyChosenVenueIDs(), std::vector<std::int64_t>{7});
}

// A button's tag is an index into the venue list, not a venue id, and has to be checked before it
// is used.
TEST_F(MainWindowScheduleControlsTest, AVenueButtonWhoseTagIndexesNoVenueDoesNothing) {
    platform::Button stray({0, 0, 10, 10}, "", platform::Button::Type::radio);
    // The button is on, so a tag that did match a venue would change the choice.
    stray.setState(true);
    // With three venues the valid indexes are 0 to 2: -1 lies just below, 3 just past the end and
    // 1000 far outside. Venue 7 has to stay chosen for each.
    for (const int tag : {-1, 3, 1000}) {
        stray.setTag(tag);
        controller->toggleVenue(stray);
        EXPECT_EQ(controller->weeklyChosenVenueID(), 7);
    }
}

TEST_F(MainWindowScheduleControlsTest, TheChimeMenuListsTheVenuesAndFollowsTheChoice) {
    EXPECT_EQ(chimeItems(), (std::vector<std::pair<std::string, std::int64_t>>{
                                {"No Chime", 0}, {"Main Rink", 7}, {"Studio Rink", 9}, {"Party Room", 5}}));
    platform::PopUpButton& chime = *controller->chimePopUpButton;
    EXPECT_EQ(chime.indexOfSelectedItem(), 0);

    // The selection is set in code and the action then called by hand; `chooseChimeOption` takes
    // the venue from the selected item's tag, here 7.
    chime.selectItemAtIndex(1);
    controller->chooseChimeOption();
    EXPECT_EQ(controller->chimeVenueID, 7);
    EXPECT_TRUE(controller->chimeIsOn());
    // The reload follows: today's sessions of the chime venue.
    ASSERT_TRUE(support::runLoopUntil([&] { return !controller->todayScheduleItems.empty(); }));

    // The emptied list serves as a marker: a reload would fill it again while the main thread
    // drains.
    controller->todayScheduleItems.clear();
    controller->chooseChimeOption();
    support::drainMainThread();
    EXPECT_TRUE(controller->todayScheduleItems.empty()) << "the same choice requests no reload";

    // Only the selection at the time of the action counts. Item 1 is passed over and item 0, "No
    // Chime", is what gets chosen.
    chime.selectItemAtIndex(1);
    chime.selectItemAtIndex(0);
    controller->chooseChimeOption();
    // The marker is now the other way round. With no chime venue a reload leaves the list empty,
    // so one blank entry is put in, and its disappearance proves that the reload ran.
    controller->todayScheduleItems.resize(1);
    support::drainMainThread();
    EXPECT_TRUE(controller->todayScheduleItems.empty());
    EXPECT_FALSE(controller->chimeIsOn());
}

TEST_F(MainWindowScheduleControlsTest, TheChimeMenuDropsItemsOfAnEarlierRinkAndAVenueThatLeft) {
    platform::PopUpButton& chime = *controller->chimePopUpButton;
    // As after a rink with five venues.
    chime.insertItem("Fourth", 40, 4);
    // The arguments are title, tag and index. The menu already holds items 0 to 3, so the two
    // stale ones go to 4 and 5 with the tags 40 and 50.
    chime.insertItem("Fifth", 50, 5);
    // Points the chime at a venue this rink does not have, which the rebuild must notice.
    controller->chimeVenueID = 50;
    controller->rebuildChimeMenu();
    // "No Chime" and the rink's three venues remain. The tag 5 at index 3 shows that it was the
    // stale items that went, and not the real last one.
    EXPECT_EQ(chime.numberOfItems(), 4);
    EXPECT_EQ(chime.itemTagAtIndex(3), 5);
    // The chime venue is gone: no chime, so this window no longer silences the others.
    EXPECT_EQ(controller->chimeVenueID, 0);
    EXPECT_FALSE(controller->chimeIsOn());
    EXPECT_EQ(chime.indexOfSelectedItem(), 0);
}

// Each mode has its own stored size and borrows from certain other modes if that is missing; 9 is
// what remains if none of them has one. The members are reached through pointers so that a table
// row can name the ones it sets.
TEST_F(MainWindowScheduleControlsTest, TheTextSizeComesFromTheModesChain) {
    using Size = std::optional<double> MainWindowController::*;
    struct Case {
        ScheduleViewOption option;
        std::vector<std::int64_t> daily;
        bool fit;
        std::vector<std::pair<Size, double>> stored;
        double expected;
    };
    const auto weekly = ScheduleViewOption::weekly, daily = ScheduleViewOption::daily;
    // Fitted weekly pages borrow from either fitted daily size, 12 or 11. Scrolling weekly pages
    // take the fitted weekly size, 10.5, but not the daily 12, and so end at 9. With two daily
    // venues the fitted weekly size is not borrowed, yet the scrolling one is. With one venue the
    // multi-venue size comes before the weekly one, which is why 8 wins over 14.
    const Case cases[] = {
        {weekly, {7}, true, {{&MainWindowController::dailyFontSizeMultiFit, 12}}, 12},
        {weekly, {7}, true, {{&MainWindowController::dailyFontSizeSingleFit, 11}}, 11},
        {weekly, {7}, false, {{&MainWindowController::dailyFontSizeMultiFit, 12}}, 9},
        {weekly, {7}, false, {{&MainWindowController::weeklyFontSizeFit, 10.5}}, 10.5},
        {daily, {7, 9}, true, {{&MainWindowController::weeklyFontSizeFit, 12}}, 9},
        {daily, {7, 9}, false, {{&MainWindowController::weeklyFontSizeScroll, 13}}, 13},
        {daily, {7}, true, {{&MainWindowController::weeklyFontSizeFit, 14}}, 14},
        {daily,
         {7},
         true,
         {{&MainWindowController::dailyFontSizeMultiFit, 8}, {&MainWindowController::weeklyFontSizeFit, 14}},
         8},
        {daily, {7}, false, {}, 9},
    };
    for (const Case& c : cases) {
        // All six sizes are cleared first, or a value from an earlier row could answer for a later
        // one.
        for (Size size :
             {&MainWindowController::weeklyFontSizeFit, &MainWindowController::weeklyFontSizeScroll,
              &MainWindowController::dailyFontSizeSingleFit, &MainWindowController::dailyFontSizeSingleScroll,
              &MainWindowController::dailyFontSizeMultiFit, &MainWindowController::dailyFontSizeMultiScroll})
            (*controller).*size = std::nullopt;
        for (const auto& [size, value] : c.stored)
            (*controller).*size = value;
        controller->setScheduleViewOption(c.option);
        if (c.option == daily) {
            // The daily choice lives on from row to row. The two-venue rows add 9, so a row with
            // one venue must take it out again to be left with 7 alone.
            for (const std::int64_t id : c.daily)
                controller->addDailyVenue(id);
            if (c.daily.size() == 1) controller->removeDailyVenue(9);
        }
        controller->fitVerticallyCheckbox->setState(c.fit);
        controller->toggleFitHeight(*controller->fitVerticallyCheckbox);
        // Called last, because the mode, the number of venues and the fit setting decide together
        // which chain is followed.
        controller->chooseFontSize();
        EXPECT_EQ(controller->fontSize(), c.expected)
            << int(c.option) << " " << c.daily.size() << " " << c.fit;
    }
}

TEST_F(MainWindowScheduleControlsTest, TextSizesStepByHalfPointsAndReachThePages) {
    // The size starts at 9, and the step must reach three places: the controller, the stored size
    // for the mode in use, and the page.
    controller->increaseTextSize();
    EXPECT_EQ(controller->fontSize(), 9.5);
    EXPECT_EQ(controller->weeklyFontSizeFit, 9.5);
    EXPECT_EQ(page().fontSize(), 9.5);
    controller->decreaseTextSize();
    controller->decreaseTextSize();
    EXPECT_EQ(controller->fontSize(), 8.5);

    // Starts half a point below the limit, so the first step reaches 24 and the second has nowhere
    // to go. The lower limit is tried the same way from 6.5.
    controller->setFontSize(23.5);
    controller->increaseTextSize();
    EXPECT_EQ(controller->fontSize(), 24);
    controller->increaseTextSize();
    EXPECT_EQ(controller->fontSize(), 24);
    controller->setFontSize(6.5);
    controller->decreaseTextSize();
    controller->decreaseTextSize();
    EXPECT_EQ(controller->fontSize(), 6);
    EXPECT_EQ(controller->weeklyFontSizeFit, 6);

    // The View menu's items reach the window's actions.
    platform::ActionTarget* target =
        platform::ActionTarget::targetForAction("increaseTextSize", controller->window());
    // The pointer is used right below, so a failed lookup has to end the test here. The cast makes
    // both sides the same base class pointer.
    ASSERT_EQ(target, static_cast<platform::ActionTarget*>(controller.get()));
    // The size was left at 6, so going up gives 6.5 and down gives 6 again, which shows that each
    // name reaches its own action.
    EXPECT_TRUE(target->tryToPerform("increaseTextSize"));
    EXPECT_EQ(controller->fontSize(), 6.5);
    EXPECT_TRUE(target->tryToPerform("decreaseTextSize"));
    EXPECT_EQ(controller->fontSize(), 6);
}

TEST_F(MainWindowScheduleControlsTest, TheFitCheckBoxSwitchesToTheScrollingSize) {
    // Stored before the click, so that the size to expect differs from the 9 in use while the
    // pages fit.
    controller->weeklyFontSizeScroll = 11;
    controller->window()->makeKeyAndOrderFront();
    // The box starts checked, so one click clears it and moves the window to the scrolling size.
    click(*controller->fitVerticallyCheckbox);
    EXPECT_FALSE(controller->fitVertically());
    EXPECT_EQ(controller->fontSize(), 11);
    EXPECT_FALSE(page().fitVertically());
    // Another button as sender changes nothing.
    platform::Button other({0, 0, 10, 10}, "", platform::Button::Type::checkBox);
    // The stray box is on while fitting is off, so the last check would fail if its state were
    // taken over.
    other.setState(true);
    controller->toggleFitHeight(other);
    EXPECT_FALSE(controller->fitVertically());
}

TEST_F(MainWindowScheduleControlsTest, TheWeeklyDailyControlSwitchesThePages) {
    controller->window()->makeKeyAndOrderFront();
    platform::SegmentedControl& control = *controller->scheduleViewOptionControl;
    // Segment 1 is daily and 0 weekly. Moving the selection is followed by the action, which reads
    // it and also switches the calendar's period.
    control.setSelectedSegment(1);
    controller->chooseViewOption();
    EXPECT_EQ(controller->scheduleViewOption(), ScheduleViewOption::daily);
    EXPECT_EQ(controller->calendarView->periodOption(), PeriodViewOption::day);
    // The week shown is this week: the daily pages start on today.
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 6));
    EXPECT_EQ(controller->descriptionLabel->stringValue(), "Wednesday, March 6, 2024   (Today)");
    control.setSelectedSegment(0);
    controller->chooseViewOption();
    EXPECT_EQ(controller->scheduleViewOption(), ScheduleViewOption::weekly);
    EXPECT_EQ(controller->calendarView->periodOption(), PeriodViewOption::week);
    EXPECT_EQ(controller->descriptionLabel->stringValue(), "Week of March 3, 2024");
    // Going back must rebuild the buttons too, or check boxes would be left in a view that shows a
    // single venue.
    EXPECT_EQ(controller->venueButtons[0]->type(), platform::Button::Type::radio);
}

// The sidebar from the top: logo, weekly/daily control, venue buttons, chime label and pop-up,
// clock and item info, then the adjustments at the bottom; nothing overlaps.
TEST_F(MainWindowScheduleControlsTest, TheSidebarStacksItsControlsBelowTheVenueButtons) {
    // Collects the views from top to bottom and compares neighbours, so one loop covers whatever
    // number of venue buttons there is. Touching edges are allowed.
    const auto stacked = [&](std::size_t venues) {
        std::vector<const platform::View*> order{controller->scheduleLogoView,
                                                 controller->scheduleViewOptionControl};
        for (const platform::Button* button : controller->venueButtons)
            order.push_back(button);
        EXPECT_EQ(controller->venueButtons.size(), venues);
        for (const platform::View* view : std::initializer_list<const platform::View*>{
                 controller->chimeLabel, controller->chimePopUpButton, controller->clockContainer,
                 controller->itemInfoField, controller->scheduleAdjustmentsView})
            order.push_back(view);
        for (std::size_t index = 1; index < order.size(); ++index)
            EXPECT_LE(order[index - 1]->frame().maxY(), order[index]->frame().y) << index;
        EXPECT_FALSE(controller->clockContainer->isHidden());
    };
    stacked(3);
    // Without a rink there are no buttons, and the chime label is then compared directly with the
    // weekly/daily control.
    controller->setCurrentRink(nullptr);
    controller->rebuildVenueButtons();
    stacked(0);
}

TEST_F(MainWindowScheduleControlsTest, DailyPagesFollowTheVenueButtonsAndTheWeekKeepsTheirDay) {
    controller->setScheduleViewOption(ScheduleViewOption::daily);
    // The cast holds only in daily mode, so this must not be called after the switch back to
    // weekly at the end.
    const auto titles = [&](PagedView* paged) {
        std::vector<std::string> shown;
        for (const auto& venue : static_cast<DailyScheduleView*>(paged)->chosenVenues())
            shown.push_back(venue->name);
        return shown;
    };
    auto& day = static_cast<DailyScheduleView&>(*pager().currView());
    EXPECT_EQ(day.showingDate(), makeDayCode(2024, 3, 6));
    EXPECT_EQ(titles(&day), std::vector<std::string>{"Main Rink"});

    controller->window()->makeKeyAndOrderFront();
    // Venue 5 is clicked before 9, yet the pages list the Studio Rink, 9, before the Party Room,
    // 5: columns follow the rink's venue order and not the order of the clicks.
    click(*controller->venueButtons[2]);
    click(*controller->venueButtons[1]);
    for (PagedView* paged : pager().pagedViews())
        EXPECT_EQ(titles(paged), (std::vector<std::string>{"Main Rink", "Studio Rink", "Party Room"}));
    click(*controller->venueButtons[0]);
    EXPECT_EQ(titles(&day), (std::vector<std::string>{"Studio Rink", "Party Room"}));

    // Moves from March 6 to 7, so that the day kept by the weekly view can be told from today,
    // where the daily pages started.
    pager().gotoNextPage();
    EXPECT_EQ(controller->displayDate, makeDayCode(2024, 3, 7));
    controller->setScheduleViewOption(ScheduleViewOption::weekly);
    EXPECT_EQ(page().weekOf(), publicationWeek);
    EXPECT_EQ(page().selectedDate(), makeDayCode(2024, 3, 7));
}

// The weeks stay as they are, so nothing but the venues' change reaches the pages.
TEST_F(MainWindowScheduleControlsTest, PagesLetGoOfAVenueThatLeavesTheRink) {
    RinkData& rink = *controller->currentRinkData();
    // Takes the served file, removes one venue and hands the result to the rink as if it had just
    // arrived. Each call starts from the full file again, so the second one, for venue 5, brings 9
    // back.
    const auto withoutVenue = [&](std::int64_t venueID) {
        auto file = MainFile::decode(bytesOf(servedFile("main.b1")));
        EXPECT_TRUE(file);
        std::erase_if(file->venues, [&](const auto& venue) { return venue.venueID == venueID; });
        rink.handleMainFile(mainFileBody(*file));
        support::drainMainThread();
    };

    controller->chooseWeeklyVenue(9);
    // The pages must drop 9 without a click, and fall back to the first venue, 7.
    withoutVenue(9);
    for (PagedView* paged : pager().pagedViews())
        EXPECT_EQ(static_cast<WeeklyScheduleView*>(paged)->chosenVenueID(), 7);

    controller->setScheduleViewOption(ScheduleViewOption::daily);
    // Venue 7 is already chosen by default, so the choice is {7, 5}. Once 5 has left, 7 remains by
    // itself.
    controller->addDailyVenue(5);
    withoutVenue(5);
    for (PagedView* paged : pager().pagedViews()) {
        const VenueList& shown = static_cast<DailyScheduleView*>(paged)->chosenVenues();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->venueID, 7);
    }
}

// The choices belong to the rink: they go with it when the window has none and return when the
// same rink is set again.
TEST_F(MainWindowScheduleControlsTest, TheButtonsAndTheChimeMenuFollowTheRinkWithItsChoices) {
    controller->chooseWeeklyVenue(9);
    controller->chimePopUpButton->selectItemWithTag(5);
    controller->chooseChimeOption();
    // With no rink the menu keeps just "No Chime", and the chosen weekly venue reads as 0.
    controller->setCurrentRink(nullptr);
    EXPECT_TRUE(controller->venueButtons.empty());
    EXPECT_EQ(controller->chimePopUpButton->numberOfItems(), 1);
    EXPECT_EQ(controller->weeklyChosenVenueID(), 0);
    EXPECT_FALSE(controller->chimeIsOn());

    controller->setCurrentRink(model->rinkInfo(rinkID));
    EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"Main Rink", "Studio Rink", "Party Room"}));
    EXPECT_EQ(controller->weeklyChosenVenueID(), 9);
    EXPECT_TRUE(controller->venueButtons[1]->state());
    EXPECT_EQ(controller->chimePopUpButton->numberOfItems(), 4);
    EXPECT_EQ(controller->chimePopUpButton->selectedTag(), 5);
}

TEST_F(MainWindowScheduleControlsTest, WithNoDailyVenueTheHeaderHasNoColumnsToTitle) {
    controller->setScheduleViewOption(ScheduleViewOption::daily);
    controller->removeDailyVenue(7);
    ASSERT_TRUE(controller->dailyChosenVenueIDs().empty());
    // The page loads its data after the change, so the widths are read only once it has stopped
    // waiting.
    ASSERT_TRUE(support::runLoopUntil(
        [&] { return !static_cast<DailyScheduleView&>(*pager().currView()).isAwaitingData(); }));
    EXPECT_EQ(controller->headerColumnWidths().columnWidth, 0);
    controller->addDailyVenue(9);
    ASSERT_TRUE(support::runLoopUntil(
        [&] { return !static_cast<DailyScheduleView&>(*pager().currView()).isAwaitingData(); }));
    // One venue: the column reaches from the label column to the right margin.
    const HeaderColumns columns = controller->headerColumnWidths();
    // The 12 is the right margin. In a pager 800 wide whose first column starts at 50, the single
    // column would be 800 - 12 - 50 = 738 wide.
    EXPECT_EQ(columns.columnWidth, pager().frame().width - 12 - columns.x0);
}

TEST_F(MainWindowScheduleControlsTest, RestoredSettingsBringTheirTextSizeAndTheDescription) {
    EXPECT_EQ(controller->descriptionLabel->stringValue(), "Week of March 3, 2024");
    // A second controller, so that the restored size cannot come from the one the fixture has
    // already set up.
    auto restored = std::make_shared<MainWindowController>();
    restored->window();
    // The 12.5 is no multiple of the default 9 and can only come from these settings. Size and
    // description are read with no event loop run in between, so both must be in place when the
    // call returns.
    restored->restoreSettings({{"rinkID", platform::Value::fromInt64(rinkID)},
                               {"currentPaneKind", platform::Value::fromInt64(1)},
                               {"weeklyFontSizeFit", platform::Value::fromDouble(12.5)}});
    EXPECT_EQ(restored->fontSize(), 12.5);
    EXPECT_EQ(restored->descriptionLabel->stringValue(), "Week of March 3, 2024");
    restored->window()->close();
}

TEST_F(MainWindowScheduleControlsTest, TheWindowsMouseMovesDescribeTheSessionUnderTheMouse) {
    controller->window()->makeKeyAndOrderFront();
    support::drainMainThread();
    ASSERT_TRUE(page().isMainWindow());
    ASSERT_FALSE(controller->itemInfoField->isHidden());
    // Sunday's 9:00 session of the Main Rink, and a point of the sidebar.
    const platform::Rect box = page().layout().sessionBox(0, 540, 60);
    platform::Event moved;
    moved.type = platform::EventType::mouseMoved;
    // The event carries window coordinates, so the middle of the box is converted from the page's
    // own system first.
    moved.locationInWindow = page().convertPointToView({box.midX(), box.midY()}, nullptr);
    controller->mouseMoved(moved);
    EXPECT_NE(controller->itemInfoField->stringValue().find("9:00 am"), std::string::npos)
        << controller->itemInfoField->stringValue();
    // This point lies outside the pages, so the text of the last session has to be cleared and not
    // left standing.
    moved.locationInWindow = controller->chimeLabel->convertPointToView({1, 1}, nullptr);
    controller->mouseMoved(moved);
    EXPECT_EQ(controller->itemInfoField->stringValue(), "");
}
