#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/VenueOrder.h"
#include "shell/PagingView.h"
#include "shell/SharedStyles.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <optional>
#include <vector>

namespace fixture {

// Wednesday 6 March 2024, the publication's day, in day.json: Main Rink (7) and Studio Rink (9) of
// display orders 1 and 2, and a locker room (5) without a name.
inline const DayCode wednesday = makeDayCode(2024, 3, 6);
constexpr std::int64_t mainRinkID = 7;
constexpr std::int64_t studioRinkID = 9;
constexpr std::int64_t lockerRoomID = 5;

// A session kind's colour as the data model gives it.
inline QColor kindColor(SessionKind kind) {
    const platform::Rgba c = dataModel()->sessionColor(kind);
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

inline bool isNear(const QColor& actual, const QColor& expected, int tolerance = 4) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// The main window as daily pages see it: it fills a pager's pages with the days around displayDate
// and the chosen venues, and records what the pages ask of it.
class FakeDailyWindow final : public ScheduleWindowProtocol, public PagingViewDelegateProtocol {
public:
    bool fitVertically() const override { return fit; }
    double fontSize() const override { return 9; }
    ScheduleViewOption scheduleViewOption() const override { return ScheduleViewOption::daily; }
    std::shared_ptr<RinkData> currentRinkData() const override { return rink; }
    const std::vector<std::int64_t>& dailyChosenVenueIDs() const override { return venueIDs; }
    HeaderColumns headerColumnWidths() const override {
        return fixedColumns ? *fixedColumns
                            : static_cast<DailyScheduleView*>(pager->currView())->headerColumns();
    }
    DayCode selectedDate() const override { return 0; }
    void setSelectedDate(DayCode) override {}
    PagingView* schedulePager() const override { return pager; }
    void scheduleHeaderNeedsDisplay() override { ++headerRedraws; }
    bool isItemInfoShown() const override { return itemInfoShown; }
    void setItemInfo(const std::string& text) override { itemInfo = text; }
    // Widens the shared range to the current page's, as the main window does.
    void syncScheduleDayRange() override {
        ++rangeSyncs;
        const DayRange needed = static_cast<DailyScheduleView*>(pager->currView())->dayRange();
        range = {std::min(range.startOfDay, needed.startOfDay), std::max(range.endOfDay, needed.endOfDay)};
        for (PagedView* page : pager->pagedViews())
            static_cast<DailyScheduleView*>(page)->setAxisRange(range);
        pager->layoutPages();
    }
    void showDailySchedule(std::int64_t, DayCode, int) override {}

    std::shared_ptr<PagedView> newPagedViewForPagingView(PagingView&) override {
        return std::make_shared<DailyScheduleView>();
    }
    void loadView(PagedView& page, PagingView& pager, int offset) override {
        reloadView(page, pager, offset);
        static_cast<DailyScheduleView&>(page).setCurrentDate(today, minute);
    }
    void reloadView(PagedView& paged, PagingView&, int offset) override {
        auto& page = static_cast<DailyScheduleView&>(paged);
        page.setRinkData(rink);
        page.setWindowController(this);
        page.setShowingDate(addDays(displayDate, offset));
        page.setChosenVenues(rink ? chosenVenues(rink->venues(), venueIDs) : VenueList());
    }
    void pagingViewDidGotoPrevPage(PagingView&) override { displayDate = previousDay(displayDate); }
    void pagingViewDidGotoNextPage(PagingView&) override { displayDate = nextDay(displayDate); }
    bool pagesBeforeCurrentForPagingView(PagingView&) override { return true; }
    bool pagesAfterCurrentForPagingView(PagingView&) override { return true; }

    std::shared_ptr<RinkData> rink;
    std::vector<std::int64_t> venueIDs{studioRinkID, mainRinkID};
    DayCode displayDate = wednesday;
    DayCode today = wednesday;
    int minute = 630;
    bool fit = true;
    PagingView* pager = nullptr;
    int headerRedraws = 0;
    bool itemInfoShown = true;
    std::string itemInfo = "unchanged";
    int rangeSyncs = 0;
    DayRange range = pageLeastRange;
    // In place of the current page's columns.
    std::optional<HeaderColumns> fixedColumns;
};

// The daily pages of day.json's rink in a pager in a scroll view of a window 659 x 939, with the
// session colours and names of a data model and the rink store of the fixture.
class DailyPageTest : public RinkDataTest {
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
    DailyScheduleView& page() const { return static_cast<DailyScheduleView&>(*pager->currView()); }
    QImage render() const { return page().widget()->grab().toImage(); }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<RinkData> rink;
    platform::Window window{{40, 40, 659, 939}};
    std::shared_ptr<platform::ScrollView> scrollView =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 0, 659, 939});
    std::shared_ptr<PagingView> pager = std::make_shared<PagingView>(platform::Rect{0, 0, 659, 939});
    FakeDailyWindow controller;
};

} // namespace fixture
