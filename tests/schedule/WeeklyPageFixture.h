#pragma once

#include "platform/ui/ClipView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/PagingView.h"
#include "shell/SharedStyles.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <tuple>
#include <vector>

namespace fixture {

// Sunday 3 March 2024, the publication's week, and the rink's venue of the smallest display order.
inline const DayCode publicationWeek = makeDayCode(2024, 3, 3);
inline const DayCode wednesday = makeDayCode(2024, 3, 6);
constexpr std::int64_t mainRinkID = 7;

// The main window as weekly pages see it: it fills a pager's pages with the weeks around
// displayDate and records what the pages ask of it.
class FakeScheduleWindow final : public ScheduleWindowProtocol, public PagingViewDelegateProtocol {
public:
    bool fitVertically() const override { return fit; }
    double fontSize() const override { return 9; }
    ScheduleViewOption scheduleViewOption() const override { return ScheduleViewOption::weekly; }
    std::shared_ptr<RinkData> currentRinkData() const override { return rink; }
    const std::vector<std::int64_t>& dailyChosenVenueIDs() const override { return dailyVenueIDs; }
    HeaderColumns headerColumnWidths() const override { return {}; }
    DayCode selectedDate() const override { return selected; }
    void setSelectedDate(DayCode date) override { selected = date; }
    PagingView* schedulePager() const override { return pager; }
    void scheduleHeaderNeedsDisplay() override { ++headerRedraws; }
    bool isItemInfoShown() const override { return itemInfoShown; }
    void setItemInfo(const std::string& text) override { itemInfo = text; }
    // Widens the shared range to the current page's, as the main window does.
    void syncScheduleDayRange() override {
        ++rangeSyncs;
        const DayRange needed = static_cast<WeeklyScheduleView*>(pager->currView())->dayRange();
        range = {std::min(range.startOfDay, needed.startOfDay), std::max(range.endOfDay, needed.endOfDay)};
        for (PagedView* paged : pager->pagedViews()) {
            auto* page = static_cast<WeeklyScheduleView*>(paged);
            page->setStartOfDay(range.startOfDay);
            page->setEndOfDay(range.endOfDay);
        }
        pager->layoutPages();
    }
    void showDailySchedule(std::int64_t venueID, DayCode date, int minute) override {
        dailyRequests.emplace_back(venueID, date, minute);
    }

    std::shared_ptr<PagedView> newPagedViewForPagingView(PagingView&) override {
        return std::make_shared<WeeklyScheduleView>();
    }
    void loadView(PagedView& page, PagingView& pager, int offset) override {
        reloadView(page, pager, offset);
        static_cast<WeeklyScheduleView&>(page).setCurrentDate(today, minute);
    }
    void reloadView(PagedView& paged, PagingView&, int offset) override {
        auto& page = static_cast<WeeklyScheduleView&>(paged);
        page.setChosenRink(rink);
        page.setWindowController(this);
        page.showWeek(addDays(weekStart(displayDate), 7 * offset));
    }
    void pagingViewDidGotoPrevPage(PagingView&) override {
        displayDate = subtractDays(weekStart(displayDate), 7);
    }
    void pagingViewDidGotoNextPage(PagingView&) override { displayDate = addDays(weekStart(displayDate), 7); }
    bool pagesBeforeCurrentForPagingView(PagingView&) override { return true; }
    bool pagesAfterCurrentForPagingView(PagingView&) override { return true; }

    std::shared_ptr<RinkData> rink;
    std::vector<std::int64_t> dailyVenueIDs;
    DayCode displayDate = wednesday;
    DayCode today = wednesday;
    int minute = 720;
    bool fit = true;
    DayCode selected = 0;
    PagingView* pager = nullptr;
    int headerRedraws = 0;
    bool itemInfoShown = true;
    std::string itemInfo = "unchanged";
    int rangeSyncs = 0;
    DayRange range = pageLeastRange;
    std::vector<std::tuple<std::int64_t, DayCode, int>> dailyRequests;
};

// The weekly pages of week.json's rink in a pager in a scroll view of a window 712 x 936, with the
// session colours and names of a data model and the rink store of the fixture.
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
        window.setContentView(scrollView);
        scrollView->setDocumentView(pager);
        pager->awakeFromNib();
        pager->setDelegate(&controller);
        controller.pager = pager.get();
        controller.rink = rink;
    }
    void TearDown() override {
        pager->close();
        window.setContentView(nullptr);
        controller.rink.reset();
        rink.reset();
        RinkDataTest::TearDown();
        model.reset();
    }

    // Makes the pages around displayDate and waits until the current one has its sessions.
    void showPages() {
        pager->resetPages();
        pager->setVisible(true);
        ASSERT_TRUE(support::runLoopUntil([&] {
            settle(*rink);
            return !page().isAwaitingData() && !page().scheduleItems().empty();
        }));
    }
    WeeklyScheduleView& page() const { return static_cast<WeeklyScheduleView&>(*pager->currView()); }
    QImage render() const { return page().widget()->grab().toImage(); }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<RinkData> rink;
    platform::Window window{{40, 40, 712, 936}};
    std::shared_ptr<platform::ScrollView> scrollView =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 0, 712, 936});
    std::shared_ptr<PagingView> pager = std::make_shared<PagingView>(platform::Rect{0, 0, 712, 936});
    FakeScheduleWindow controller;
};

} // namespace fixture
