#pragma once

#include "SchedulePageFixture.h"

#include "schedule/DailyScheduleView.h"
#include "schedule/VenueOrder.h"

#include <QColor>

#include <optional>
#include <vector>

namespace fixture {

// In day.json, on its publication's Wednesday: Main Rink (7) and Studio Rink (9) of display orders
// 1 and 2, and a locker room (5) without a name.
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

// The main window as daily pages see it: the days around displayDate with the chosen venues.
class FakeDailyWindow final : public FakeScheduleWindowBase<DailyScheduleView> {
public:
    FakeDailyWindow() { minute = 630; }

    ScheduleViewOption scheduleViewOption() const override { return ScheduleViewOption::daily; }
    const std::vector<std::int64_t>& dailyChosenVenueIDs() const override { return venueIDs; }
    HeaderColumns headerColumnWidths() const override {
        return fixedColumns ? *fixedColumns
                            : static_cast<DailyScheduleView*>(pager->currView())->headerColumns();
    }
    DayCode selectedDate() const override { return 0; }
    void setSelectedDate(DayCode) override {}
    void showDailySchedule(std::int64_t, DayCode, int) override {}

    void reloadView(PagedView& paged, PagingView&, int offset) override {
        auto& page = static_cast<DailyScheduleView&>(paged);
        page.setRinkData(rink);
        page.setWindowController(this);
        page.setShowingDate(addDays(displayDate, offset));
        page.setChosenVenues(rink ? chosenVenues(rink->venues(), venueIDs) : VenueList());
    }
    void pagingViewDidGotoPrevPage(PagingView&) override { displayDate = previousDay(displayDate); }
    void pagingViewDidGotoNextPage(PagingView&) override { displayDate = nextDay(displayDate); }

    std::vector<std::int64_t> venueIDs{studioRinkID, mainRinkID};
    // In place of the current page's columns.
    std::optional<HeaderColumns> fixedColumns;
};

// The daily pages of day.json's rink in a window 659 x 939.
class DailyPageTest : public SchedulePageTest<DailyScheduleView, FakeDailyWindow> {
protected:
    DailyPageTest() : SchedulePageTest({659, 939}) {}
};

} // namespace fixture
