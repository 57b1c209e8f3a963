#pragma once

#include "platform/ui/Window.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/SharedStyles.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace fixture {

// Sunday 3 March 2024, the publication's week, and the rink's venue of the smallest display order.
inline const DayCode publicationWeek = makeDayCode(2024, 3, 3);
inline const DayCode wednesday = makeDayCode(2024, 3, 6);
constexpr std::int64_t mainRinkID = 7;

// The main window as a weekly page sees it, recording what the page asks of it.
class FakeScheduleWindow final : public ScheduleWindowProtocol {
public:
    bool fitVertically() const override { return fit; }
    double fontSize() const override { return 9; }
    ScheduleViewOption scheduleViewOption() const override { return ScheduleViewOption::weekly; }
    DayCode selectedDate() const override { return selected; }
    void setSelectedDate(DayCode date) override { selected = date; }
    PagingView* schedulePagingView() const override { return pager; }
    void scheduleHeaderNeedsDisplay() override { ++headerRedraws; }
    bool isItemInfoShown() const override { return itemInfoShown; }
    void setItemInfo(const std::string& text) override { itemInfo = text; }
    void syncScheduleDayRange() override { ++rangeSyncs; }
    void showDailySchedule(std::int64_t venueID, DayCode date, int minute) override {
        dailyRequests.emplace_back(venueID, date, minute);
    }

    bool fit = true;
    DayCode selected = 0;
    PagingView* pager = nullptr;
    int headerRedraws = 0;
    bool itemInfoShown = true;
    std::string itemInfo = "unchanged";
    int rangeSyncs = 0;
    std::vector<std::tuple<std::int64_t, DayCode, int>> dailyRequests;
};

// A weekly page of week.json's rink in a window of its own, with the session colours and names of a
// data model and the rink store of the fixture.
class WeeklyPageTest : public RinkDataTest {
protected:
    void SetUp() override {
        model = DataModel::create();
        RinkDataTest::SetUp();
        setUpAppearance();
        platform::Appearance::setCurrent(platform::Appearance::Name::light);
        rink = RinkData::create(rinkID);
        rink->readMainFile();
        settle(*rink);
        window.setContentView(page);
    }
    void TearDown() override {
        page->close();
        window.setContentView(nullptr);
        page.reset();
        rink.reset();
        RinkDataTest::TearDown();
        model.reset();
    }

    // Shows the rink's publication week and waits until its sessions have arrived.
    void showWeek(DayCode week = publicationWeek) {
        page->setWindowController(&controller);
        page->setChosenRink(rink);
        page->setWeekOf(week);
        page->setLastDateOfWeek(weekEnd(week));
        page->setIsVisible(true);
        page->setCurrentDate(wednesday, 720);
        ASSERT_TRUE(support::runLoopUntil([&] {
            settle(*rink);
            return !page->isAwaitingData() && !page->scheduleItems().empty();
        }));
    }

    QImage render() const { return page->widget()->grab().toImage(); }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<RinkData> rink;
    platform::Window window{{40, 40, 712, 936}};
    std::shared_ptr<WeeklyScheduleView> page =
        std::make_shared<WeeklyScheduleView>(platform::Rect{0, 0, 712, 936});
    FakeScheduleWindow controller;
};

} // namespace fixture
