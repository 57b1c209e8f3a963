#pragma once

#include "SchedulePageFixture.h"

#include "platform/ui/ClipView.h"
#include "schedule/WeeklyScheduleView.h"

#include <tuple>
#include <vector>

namespace fixture {

// The main window as weekly pages see it: the weeks around displayDate, and the clicked day and
// the daily pages asked for.
class FakeScheduleWindow final : public FakeScheduleWindowBase<WeeklyScheduleView> {
public:
    FakeScheduleWindow() { minute = 720; }

    ScheduleViewOption scheduleViewOption() const override { return ScheduleViewOption::weekly; }
    const std::vector<std::int64_t>& dailyChosenVenueIDs() const override { return dailyVenueIDs; }
    HeaderColumns headerColumnWidths() const override { return {}; }
    DayCode selectedDate() const override { return selected; }
    void setSelectedDate(DayCode date) override { selected = date; }
    void showDailySchedule(std::int64_t venueID, DayCode date, int minute) override {
        dailyRequests.emplace_back(venueID, date, minute);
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

    std::vector<std::int64_t> dailyVenueIDs;
    DayCode selected = 0;
    std::vector<std::tuple<std::int64_t, DayCode, int>> dailyRequests;
};

// The weekly pages of week.json's rink in a window 712 x 936.
class WeeklyPageTest : public SchedulePageTest<WeeklyScheduleView, FakeScheduleWindow> {
protected:
    WeeklyPageTest() : SchedulePageTest({712, 936}) {}
};

} // namespace fixture
