/*
 * Shows one venue's week as a page and turns clicks on it into a selected day. setChosenVenueID
 * and showWeek ask for a reload when their value changes, setSelectedDate just for a redraw. A
 * load goes through readSessions, which settles the venue and fetches its schedule and items, and
 * layOutPage, which computes the geometry that drawing, hit testing, the time marker and the
 * printed day titles share. drawRect hands this state to a WeeklyPagePainter, and mouseDown passes
 * the clicked day to the pager's weekly pages and the controller so that they agree.
 */
#include "schedule/WeeklyScheduleView.h"

#include "platform/ui/GraphicsContext.h"
#include "schedule/ItemInfoText.h"
#include "schedule/ScheduleText.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/WeeklyPagePainter.h"
#include "shell/PagingView.h"
#include "shell/SharedStyles.h"
#include "sync/dates/DateText.h"
#include "sync/master/DataModel.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

using platform::Point;
using platform::Rect;
using platform::TextAttributes;

namespace {

constexpr double printFontSize = 7;

} // namespace

WeeklyScheduleView::WeeklyScheduleView(const Rect& frame)
    : SchedulePageView(frame, "WeeklyScheduleView", {WeeklyLayout::axisTop, WeeklyLayout::scrollOffset}, 9) {}

WeeklyScheduleView::~WeeklyScheduleView() = default;

std::shared_ptr<WeeklyScheduleView> WeeklyScheduleView::printPage(const WeeklyPrintSetup& setup) {
    auto page = std::make_shared<WeeklyScheduleView>(printFrame(setup.paperSize));
    page->setChosenRink(setup.rink);
    page->setWindowController(setup.windowController);
    // The date may be any day of the week: Wednesday 5/6/26 becomes Sunday 5/3/26. Rink, week and
    // venue have to be in place before loadData, and the layout is updated last, once the print
    // setup is done.
    page->showWeek(weekStart(setup.date));
    page->setChosenVenueID(setup.venueID);
    page->setAxisRange(setup.range);
    page->setIsVisible(true);
    page->loadData();
    page->setUpForPrinting(printFontSize);
    page->updateLayout();
    return page;
}

void WeeklyScheduleView::setChosenVenueID(std::int64_t chosenVenueID) {
    if (chosenVenueID == venueID) return;
    venueID = chosenVenueID;
    needsData();
}

void WeeklyScheduleView::showWeek(DayCode weekOf) {
    if (weekOf == week) return;
    week = weekOf;
    // Both ends move together because the isDayInWeek checks take them as a pair.
    lastDay = weekEnd(weekOf);
    selected = 0;
    needsData();
}

void WeeklyScheduleView::setSelectedDate(DayCode date) {
    // The same date goes to each weekly page of the pager, and a page outside whose week it falls
    // clears its own selection. A click on 5/6/26 is kept by the week of 5/3 and turns into 0 on
    // the week of 5/10.
    const DayCode kept = isDayInWeek(date, week, lastDay) ? date : 0;
    if (kept == selected) return;
    selected = kept;
    setNeedsDisplay();
}

void WeeklyScheduleView::setIsMainWindow(bool isMainWindow) {
    if (isMainWindow == mainWindow) return;
    SchedulePageView::setIsMainWindow(isMainWindow);
    if (selected != 0) setNeedsDisplay();
}

void WeeklyScheduleView::setCurrentDate(DayCode day, int time) {
    // Without a rink neither the day nor the minute is stored, so the first call after one is
    // chosen still sees the change.
    if (!rink.lock()) return;
    bool dayMoved = false;
    if (day != today) {
        // Leaving the week counts as much as entering it: when 5/9/26 turns into 5/10, the page of
        // 5/3 has to drop today's frame and the page of 5/10 has to gain it. The test needs the
        // old day, so today is assigned afterwards.
        dayMoved = isDayInWeek(today, week, lastDay) || isDayInWeek(day, week, lastDay);
        if (dayMoved) setNeedsDisplay();
        today = day;
    }
    const bool minuteMoved = time != minuteNow;
    minuteNow = time;
    if (dayMoved || (minuteMoved && isDayInWeek(day, week, lastDay))) updateTimeMarker();
}

void WeeklyScheduleView::readSessions() {
    schedule.reset();
    const auto chosen = rink.lock();
    if (!chosen) return;
    const RinkData::Venues venues = chosen->venues();
    if (venueID == 0) {
        const auto first = std::min_element(venues.begin(), venues.end(), [](const auto& a, const auto& b) {
            return a->displayOrder < b->displayOrder;
        });
        // Stored directly, since setChosenVenueID would ask for another load. On equal display
        // orders the earlier venue wins; with no venues the ID stays 0 and no schedule is found
        // below.
        if (first != venues.end()) venueID = (*first)->venueID;
    }
    const auto venue = std::find_if(venues.begin(), venues.end(),
                                    [this](const auto& candidate) { return candidate->venueID == venueID; });
    if (isDayInWeekRange(week, chosen->firstWeek(), chosen->lastWeek()) && venue != venues.end()) {
        schedule = (*venue)->weeklySchedule(week);
        // The schedule is kept even when it has no items, because drawRect takes the download
        // status from it.
        if (schedule)
            if (const auto sessions = schedule->items()) items = sessionsOnAxis(*sessions);
    }
}

void WeeklyScheduleView::layOutPage() {
    pageLayout = WeeklyLayout::forFrame(frame().size(), marginRight, marginBelow, fit, range);
}

std::optional<SchedulePageView::MarkerSpan> WeeklyScheduleView::markerSpan() const {
    if (!isDayInWeek(today, week, lastDay)) return std::nullopt;
    return MarkerSpan{pageLayout.dayX(dayOfWeek(today)), pageLayout.columnWidth};
}

std::string WeeklyScheduleView::itemInfoAt(Point point) const {
    const auto gridPoint = pageLayout.gridPointAt(point);
    if (!visibleRect().contains(point) || venueID == 0 || !gridPoint) return "";
    return weeklyItemInfo(items, week, gridPoint->day, gridPoint->minute,
                          [](SessionKind kind) { return dataModel()->sessionName(kind); });
}

bool WeeklyScheduleView::showsVenueWeek(DayCode weekOf, std::int64_t venue) const {
    return weekOf == week && venue == venueID;
}

HeaderColumns WeeklyScheduleView::headerColumns() const {
    return {pageLayout.labelColumnWidth, pageLayout.columnWidth};
}

std::string WeeklyScheduleView::description() const {
    return "WeeklyScheduleView week of " + shortDateText(week);
}

void WeeklyScheduleView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (isClosing() || isAwaitingData()) return;
    const auto chosen = rink.lock();
    std::optional<DownloadStatus> status;
    if (chosen && schedule) {
        // The status is copied under the store's lock, which is released before painting starts.
        std::lock_guard guard(chosen->storeLock());
        status = schedule->downloadStatus;
    }
    // The painter refers to the items and text attributes instead of copying them, so it is used
    // up within this statement.
    WeeklyPagePainter{
        .size = bounds().size(),
        .layout = pageLayout,
        .hasRink = chosen != nullptr,
        .weekStatus = status,
        .sessions = items,
        .weekOf = week,
        .lastDateOfWeek = lastDay,
        .currentDate = today,
        .selectedDate = selected,
        .forPrinting = printing,
        .isMainWindow = mainWindow,
        .nameAttributes = nameAttr,
        .resurfaceAttributes = resurfaceAttr,
        .fontSize = titleSize,
        .sessionColor = sessionColor,
    }
        .draw(context, dirtyRect);
}

void WeeklyScheduleView::mouseDown(const platform::Event& event) {
    if (!controller) return;
    const auto gridPoint = pageLayout.gridPointAt(event.location);
    const bool weekly = controller->scheduleViewOption() == ScheduleViewOption::weekly;
    // A click off the grid clears the selection, in the pages and in the controller.
    if (!gridPoint) {
        if (weekly)
            for (WeeklyScheduleView* page : windowPages())
                page->setSelectedDate(0);
        controller->setSelectedDate(0);
        return;
    }
    // The column index counts from Sunday: column 3 in the week of 5/3/26 is 5/6/26.
    const DayCode date = addDays(week, gridPoint->day);
    if (weekly)
        for (WeeklyScheduleView* page : windowPages())
            page->setSelectedDate(date);
    controller->setSelectedDate(date);
    if (event.clickCount != 2)
        setNeedsDisplay();
    else
        controller->showDailySchedule(venueID, date, gridPoint->minute);
}

void WeeklyScheduleView::drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paper) {
    const std::optional<PrintBorder> border = printBorder();
    if (!border) return;
    const double L = border->left, R = border->right, T = border->top;
    const double W = paper.width, H = paper.height;
    if (rink.lock()) {
        static const TextAttributes title = printAttributes(14, centeredParagraphStyle());
        // The day titles below are 30 high from H - T - 4 and so end at H - T + 26, exactly where
        // this box begins; moving one means moving the other.
        context.drawText(printedRinkName(), {L, H - T + 26, W - L - R, 24}, title, lineFragmentDrawing);
    }
    // Over the page's own day columns, whose label column narrows on small paper.
    static const TextAttributes dayTitle = printAttributes(10, centeredParagraphStyle());
    // Stepping with nextDay carries over month ends: the week of 5/31/26 is titled 5/31, 6/1 and
    // so on.
    DayCode date = week;
    for (int i = 0; i < 7; ++i, date = nextDay(date)) {
        const std::string text =
            fmt::format("{}\n{}/{}", weekdayAbbreviation(i), dayCodeMonth(date), dayCodeDay(date));
        context.drawText(text, {L + pageLayout.dayX(i), H - T - 4, pageLayout.columnWidth, 30}, dayTitle,
                         lineFragmentDrawing);
    }
    drawPrintedFooter(context, paper, *border);
}

// Needs a controller, which mouseDown checks first. Without a pager the list is empty, and pages
// of other kinds are skipped.
std::vector<WeeklyScheduleView*> WeeklyScheduleView::windowPages() const {
    std::vector<WeeklyScheduleView*> pages;
    if (PagingView* pager = controller->schedulePager())
        for (PagedView* page : pager->pagedViews())
            if (auto* weekly = dynamic_cast<WeeklyScheduleView*>(page)) pages.push_back(weekly);
    return pages;
}
