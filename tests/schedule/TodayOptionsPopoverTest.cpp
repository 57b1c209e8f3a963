#include "schedule/TodayOptionsPopoverViewController.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/TodayScheduleView.h"
#include "schedule/TodayWindowController.h"
#include "support/EventLoop.h"
#include "support/RinksFileFixture.h"
#include "sync/master/DataModel.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkDataFixture.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace fixture;
using platform::Rect;

namespace {

// The fixture's rink lists its venues as Party Room (display order 3), Main Rink (1) and Studio
// Rink (1); the rink list adds a second rink that publishes nothing.
constexpr std::int64_t partyRoomID = 5;
constexpr std::int64_t mainRinkID = 7;
constexpr std::int64_t emptyRinkID = 102;

// A today window on the fixture's rink with its schedule view and gear button, and the options
// popover opened from it.
class TodayOptionsPopoverTest : public RinkDataTest {
protected:
    void SetUp() override {
        model = DataModel::create();
        RinkDataTest::SetUp();
        model->readRinksData(
            support::rinksFile({{rinkID, "Harborview Ice Arena"}, {emptyRinkID, "Cedar Pond"}}));
        registerTodayWindowLayout();
        today = std::make_shared<TodayWindowController>();
        platform::Window& window = *today->window();
        auto content = std::make_shared<platform::View>(Rect{0, 0, 400, 500});
        window.setContentView(content);
        content->addSubview(scrollView);
        content->addSubview(gear);
        scrollView->setDocumentView(schedule);
        today->todayScheduleView = schedule.get();
        window.makeKeyAndOrderFront();
        schedule->awakeFromNib();
        today->setChosenRink(model->rinkData(rinkID));
        settle(*today->chosenRink());
        today->chosenRink()->readMainFile();
        settle(*today->chosenRink());
        today->selectVenue(venue(mainRinkID));
        today->defaultSettings();
        schedule->storeFitHeight(true);
    }
    void TearDown() override {
        close();
        schedule->close();
        today->window()->close();
        today.reset();
        // The data model keeps the rink stores it made.
        model.reset();
        RinkDataTest::TearDown();
    }

    std::shared_ptr<Venue> venue(std::int64_t venueID) const {
        for (const auto& candidate : model->rinkData(rinkID)->venues())
            if (candidate->venueID == venueID) return candidate;
        return nullptr;
    }
    void open() {
        options = showTodayOptionsPopover(*today, *gear, [this] { options.reset(); });
        ASSERT_TRUE(options->popover->isShown());
    }
    void close() {
        if (options) options->popover->close();
    }
    // Chooses the item from the pop-up's menu as the user does.
    static void choose(platform::PopUpButton& popup, int index) {
        auto* box = popup.widget()->findChild<QComboBox*>();
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* menu = box->view();
        ASSERT_TRUE(menu->isVisible());
        menu->setCurrentIndex(menu->model()->index(index, 0));
        QTest::keyClick(menu, Qt::Key_Return);
    }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<TodayWindowController> today;
    std::shared_ptr<platform::ScrollView> scrollView =
        std::make_shared<platform::ScrollView>(Rect{0, 40, 400, 460});
    std::shared_ptr<TodayScheduleView> schedule = std::make_shared<TodayScheduleView>(Rect{0, 0, 400, 460});
    std::shared_ptr<platform::Button> gear =
        std::make_shared<platform::Button>(Rect{360, 8, 28, 24}, "*", platform::Button::Type::push);
    std::shared_ptr<TodayOptionsPopoverViewController> options;
};

} // namespace

TEST_F(TodayOptionsPopoverTest, ItOpensWithTheWindowsChoices) {
    today->colorMode = ColorMode::dark;
    today->chimeOption = false;
    open();
    const platform::PopUpButton& rinks = *options->rinkPopupButton;
    ASSERT_EQ(rinks.numberOfItems(), 2);
    EXPECT_EQ(rinks.itemTitleAtIndex(0), "Harborview Ice Arena");
    EXPECT_EQ(rinks.selectedTag(), rinkID);
    const platform::PopUpButton& venues = *options->venuePopupButton;
    EXPECT_EQ(venues.numberOfItems(), 3);
    EXPECT_EQ(venues.selectedTag(), mainRinkID);
    EXPECT_TRUE(options->fitHeightCheckbox->state());
    EXPECT_FALSE(options->scaleHeightSlider->isEnabled());
    EXPECT_FALSE(options->chimeCheckbox->state());
    EXPECT_TRUE(options->darkButton->state());
    EXPECT_FALSE(options->lightButton->state());
    EXPECT_FALSE(options->systemPrefButton->state());
}

TEST_F(TodayOptionsPopoverTest, ChoosingAVenueGoesToTheWindow) {
    open();
    const int party = options->venuePopupButton->indexOfItemWithTag(int(partyRoomID));
    choose(*options->venuePopupButton, party);
    EXPECT_EQ(today->chosenVenue(), venue(partyRoomID));
    EXPECT_EQ(options->chosenVenue(), venue(partyRoomID));
    EXPECT_TRUE(options->popover->isShown());
}
