#include "schedule/WeeklyScheduleView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/ItemInfoText.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/TimeMarkerView.h"
#include "schedule/WeeklyPagePainter.h"
#include "shell/NotificationHelpers.h"
#include "shell/PagingView.h"
#include "shell/SharedStyles.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

using platform::Notification;
using platform::NotificationCenter;
using platform::Point;
using platform::Rect;
using platform::TextAttributes;

namespace {

TextAttributes titleAttributes(double size, const platform::Color& color) {
    return {platform::Font::systemFont(size), color, centeredParagraphStyle()};
}

// The paper less the print margins of the schedule pane.
constexpr double paperWidthMargins = 50;
constexpr double paperHeightMargins = 105;
constexpr double printMargin = 5;
constexpr double printFontSize = 7;

TextAttributes printAttributes(double size, const std::shared_ptr<platform::ParagraphStyle>& style) {
    return {platform::Font::systemFont(size), platform::Color::black(), style};
}

platform::Color sessionColor(SessionKind kind) {
    return platform::Color(dataModel()->sessionColor(kind));
}

} // namespace

WeeklyScheduleView::WeeklyScheduleView(const Rect& frame)
    : PagedView(frame), nameAttr(titleAttributes(9, platform::Color::black())),
      resurfaceAttr(titleAttributes(6.75, platform::Color::fromWhite(0.4))) {}

WeeklyScheduleView::~WeeklyScheduleView() = default;

std::shared_ptr<WeeklyScheduleView> WeeklyScheduleView::printPage(const WeeklyPrintSetup& setup) {
    auto page = std::make_shared<WeeklyScheduleView>(
        Rect{0, 0, setup.paperSize.width - paperWidthMargins, setup.paperSize.height - paperHeightMargins});
    page->setChosenRink(setup.rink);
    page->setWindowController(setup.windowController);
    page->showWeek(weekStart(setup.date));
    page->setChosenVenueID(setup.venueID);
    page->range = setup.range;
    page->setIsVisible(true);
    page->loadData();
    page->marginBelow = printMargin;
    page->marginRight = printMargin;
    page->printing = true;
    page->fit = true;
    page->setFontSize(printFontSize);
    page->updateLayout();
    return page;
}

void WeeklyScheduleView::setChosenRink(const std::shared_ptr<RinkData>& chosenRink) {
    if (chosenRink == rink.lock()) return;
    rink = chosenRink;
    needsData();
}

void WeeklyScheduleView::setChosenVenueID(std::int64_t chosenVenueID) {
    if (chosenVenueID == venueID) return;
    venueID = chosenVenueID;
    needsData();
}

void WeeklyScheduleView::showWeek(DayCode weekOf) {
    if (weekOf == week) return;
    week = weekOf;
    lastDay = weekEnd(weekOf);
    selected = 0;
    needsData();
}

void WeeklyScheduleView::setSelectedDate(DayCode date) {
    const DayCode kept = isDayInWeek(date, week, lastDay) ? date : 0;
    if (kept == selected) return;
    selected = kept;
    setNeedsDisplay();
}

void WeeklyScheduleView::setFontSize(double fontSize) {
    if (fontSize == titleSize) return;
    titleSize = fontSize;
    nameAttr.font = platform::Font::systemFont(fontSize);
    resurfaceAttr.font = platform::Font::systemFont(0.75 * fontSize);
}

void WeeklyScheduleView::setIsMainWindow(bool isMainWindow) {
    if (isMainWindow == mainWindow) return;
    mainWindow = isMainWindow;
    if (selected != 0) setNeedsDisplay();
}

void WeeklyScheduleView::setCurrentDate(DayCode day, int time) {
    if (!rink.lock()) return;
    bool dayMoved = false;
    if (day != today) {
        dayMoved = isDayInWeek(today, week, lastDay) || isDayInWeek(day, week, lastDay);
        if (dayMoved) setNeedsDisplay();
        today = day;
    }
    const bool minuteMoved = time != minuteNow;
    minuteNow = time;
    if (dayMoved || (minuteMoved && isDayInWeek(day, week, lastDay))) updateTimeMarker();
}

void WeeklyScheduleView::needsData() {
    if (awaitingData || isClosing()) return;
    awaitingData = true;
    if (isVisible()) requestLoad();
}

void WeeklyScheduleView::requestLoad() {
    enqueueNotification({NotificationName::loadData, this, {}, {}});
}

void WeeklyScheduleView::loadData() {
    if (isClosing()) return;
    awaitingData = false;
    schedule.reset();
    items.clear();
    if (const auto chosen = rink.lock()) {
        const RinkData::Venues venues = chosen->venues();
        if (venueID == 0) {
            const auto first =
                std::min_element(venues.begin(), venues.end(), [](const auto& a, const auto& b) {
                    return a->displayOrder < b->displayOrder;
                });
            if (first != venues.end()) venueID = (*first)->venueID;
        }
        const auto venue = std::find_if(venues.begin(), venues.end(), [this](const auto& candidate) {
            return candidate->venueID == venueID;
        });
        if (isDayInWeekRange(week, chosen->firstWeek(), chosen->lastWeek()) && venue != venues.end()) {
            schedule = (*venue)->weeklySchedule(week);
            if (schedule)
                if (const auto sessions = schedule->items()) items = sessionsOnAxis(*sessions);
        }
    }
    if (controller && isCurrentPage()) controller->syncScheduleDayRange();
    updateLayout();
    setNeedsDisplay();
    // A print page has no pager, and its window's item info is not about it.
    if (!printing && (!pagingView() || isCurrentPage())) updateItemInfo();
}

DayRange WeeklyScheduleView::dayRange() const {
    return ::dayRange(items, pageLeastRange, pageStartStep);
}

void WeeklyScheduleView::updateLayout() {
    if (!controller || awaitingData) return;
    if (!printing) {
        fit = controller->fitVertically();
        setFontSize(controller->fontSize());
    }
    pageLayout = WeeklyLayout::forFrame(frame().size(), marginRight, marginBelow, fit, range);
    setNeedsDisplay();
    updateTimeMarker();
    if (isCurrentPage()) controller->scheduleHeaderNeedsDisplay();
}

double WeeklyScheduleView::neededHeight(double visibleHeight) {
    return neededPageHeight(visibleHeight, controller && controller->fitVertically(), range,
                            WeeklyLayout::axisTop, marginBelow);
}

void WeeklyScheduleView::fitVerticallyChanged() {
    if (controller) fit = controller->fitVertically();
    updateLayout();
}

void WeeklyScheduleView::scrollToTime(double minute) {
    const platform::ScrollView* scrollView = enclosingScrollView();
    if (!scrollView) return;
    const double visibleHeight = scrollView->contentView()->bounds().height;
    scrollPoint({0, scrollTargetY(minute, pageLayout.axis, WeeklyLayout::scrollOffset, visibleHeight)});
}

void WeeklyScheduleView::updateTimeMarker() {
    const bool shown = rink.lock() && !printing && isDayInWeek(today, week, lastDay) &&
                       range.startOfDay <= minuteNow && minuteNow <= range.endOfDay;
    if (!shown) {
        if (marker) marker->setHidden(true);
        return;
    }
    const double x = pageLayout.dayX(dayOfWeek(today));
    const double y = pageLayout.axis.yOfMinute(minuteNow);
    if (marker) {
        marker->setLine(x, y, pageLayout.columnWidth);
        marker->setHidden(false);
    } else {
        marker = std::make_shared<TimeMarkerView>(x, y, pageLayout.columnWidth);
        addSubview(marker);
    }
}

void WeeklyScheduleView::showItemInfo(Point point) {
    if (!controller || !mainWindow || !controller->isItemInfoShown()) return;
    std::string text;
    const auto gridPoint = pageLayout.gridPointAt(point);
    if (visibleRect().contains(point) && venueID != 0 && gridPoint)
        text = weeklyItemInfo(items, week, gridPoint->day, gridPoint->minute,
                              [](SessionKind kind) { return dataModel()->sessionName(kind); });
    controller->setItemInfo(text);
}

void WeeklyScheduleView::updateItemInfo() {
    if (!controller) return;
    platform::Window* host = window();
    if (!mainWindow || !host || !controller->isItemInfoShown()) {
        controller->setItemInfo("");
        return;
    }
    const Point point = convertPointFromView(host->mouseLocationOutsideOfEventStream(), nullptr);
    if (visibleRect().contains(point)) showItemInfo(point);
}

HeaderColumns WeeklyScheduleView::headerColumns() const {
    return {pageLayout.labelColumnWidth, pageLayout.columnWidth};
}

void WeeklyScheduleView::setPagingView(PagingView* pagingView) {
    PagingView* old = this->pagingView();
    const bool observing = pagingView && pagingView != old;
    // A new pager replaces every observation; the base then observes the new pager's frame.
    if (observing) NotificationCenter::defaultCenter().removeObserver(this);
    PagedView::setPagingView(pagingView);
    if (observing) observeNotifications();
}

void WeeklyScheduleView::observeNotifications() {
    auto& center = NotificationCenter::defaultCenter();
    const auto redraw = [this](const Notification&) {
        if (!isClosing() && isVisible() && !awaitingData) View::setNeedsDisplay();
    };
    const auto mainWindowChange = [this](bool isMain) {
        return [this, isMain](const Notification& n) {
            if (n.object == window()) setIsMainWindow(isMain);
        };
    };
    const auto ofChosenRink = [this](const Notification& n) {
        const auto chosen = rink.lock();
        return chosen && n.object == static_cast<const void*>(chosen.get());
    };
    center.addObserver(this, platform::Window::didBecomeMainNotification, nullptr, mainWindowChange(true));
    center.addObserver(this, platform::Window::didResignMainNotification, nullptr, mainWindowChange(false));
    if (const platform::ScrollView* scrollView = pagingView()->enclosingScrollView())
        center.addObserver(this, platform::ClipView::boundsDidChangeNotification, scrollView->contentView(),
                           [this](const Notification&) {
                               if (isCurrentPage()) updateItemInfo();
                           });
    center.addObserver(this, NotificationName::loadData, this, [this](const Notification&) { loadData(); });
    for (const char* name : {NotificationName::scheduleNamesChanged, NotificationName::scheduleColorsChanged,
                             NotificationName::currentDateChanged})
        center.addObserver(this, name, nullptr, redraw);
    for (const char* name : {NotificationName::venuesChanged, NotificationName::schedulesChanged})
        center.addObserver(this, name, nullptr, [this, ofChosenRink](const Notification& n) {
            if (ofChosenRink(n)) needsData();
        });
    center.addObserver(this, NotificationName::weeklyScheduleChanged, nullptr,
                       [this, ofChosenRink](const Notification& n) {
                           const auto* weekOf = n.value<std::uint32_t>("weekOf");
                           const auto* venue = n.value<std::int64_t>("venueID");
                           if (ofChosenRink(n) && weekOf && *weekOf == week && venue && *venue == venueID)
                               needsData();
                       });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("WeeklyScheduleView"); });
}

void WeeklyScheduleView::setIsVisible(bool isVisible) {
    if (isVisible == this->isVisible()) return;
    PagedView::setIsVisible(isVisible);
    if (!isVisible) return;
    if (awaitingData)
        requestLoad();
    else
        setNeedsDisplay();
    const platform::Window* host = window();
    setIsMainWindow(host && host->isMainWindow());
}

void WeeklyScheduleView::loadNowAndDisplay() {
    if (awaitingData) loadData();
    setNeedsDisplay();
    display();
}

void WeeklyScheduleView::close() {
    PagedView::close();
    controller = nullptr;
}

std::string WeeklyScheduleView::description() const {
    return "WeeklyScheduleView week of " + shortDateText(week);
}

void WeeklyScheduleView::setNeedsDisplay() {
    if (isVisible() && !awaitingData) View::setNeedsDisplay();
}

void WeeklyScheduleView::setNeedsDisplayInRect(const Rect& rect) {
    if (isVisible() && !awaitingData) View::setNeedsDisplayInRect(rect);
}

void WeeklyScheduleView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (isClosing() || awaitingData) return;
    const auto chosen = rink.lock();
    std::optional<DownloadStatus> status;
    if (chosen && schedule) {
        std::lock_guard guard(chosen->storeLock());
        status = schedule->downloadStatus;
    }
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
    if (!gridPoint) {
        if (weekly)
            for (WeeklyScheduleView* page : windowPages())
                page->setSelectedDate(0);
        controller->setSelectedDate(0);
        return;
    }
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

void WeeklyScheduleView::mouseMoved(const platform::Event& event) {
    showItemInfo(event.location);
}

void WeeklyScheduleView::drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paper) {
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    if (!operation) return;
    const platform::PrintInfo& info = operation->printInfo();
    const double L = info.leftMargin(), R = info.rightMargin(), T = info.topMargin(), B = info.bottomMargin();
    const double W = paper.width, H = paper.height;
    if (const auto chosen = rink.lock()) {
        const auto rinkInfo = chosen->rinkInfo();
        static const TextAttributes title = printAttributes(14, centeredParagraphStyle());
        context.drawText(rinkInfo ? rinkInfo->name : "unknown rink", {L, H - T + 26, W - L - R, 24}, title,
                         platform::usesLineFragmentOrigin);
    }
    // Over the page's own day columns, whose label column narrows on small paper.
    static const TextAttributes dayTitle = printAttributes(10, centeredParagraphStyle());
    DayCode date = week;
    for (int i = 0; i < 7; ++i, date = nextDay(date)) {
        const std::string text =
            fmt::format("{}\n{}/{}", weekdayAbbreviation(i), dayCodeMonth(date), dayCodeDay(date));
        context.drawText(text, {L + pageLayout.dayX(i), H - T - 4, pageLayout.columnWidth, 30}, dayTitle,
                         platform::usesLineFragmentOrigin);
    }
    static const TextAttributes footer = printAttributes(7, rightParagraphStyle());
    context.drawText("Printed " + shortDateText(currentDay()), {W - R - 152, B - 20, 150, 15}, footer,
                     platform::usesLineFragmentOrigin);
}

bool WeeklyScheduleView::isCurrentPage() const {
    const PagingView* pager = controller ? controller->schedulePager() : nullptr;
    return pager && pager->currView() == this;
}

std::vector<WeeklyScheduleView*> WeeklyScheduleView::windowPages() const {
    std::vector<WeeklyScheduleView*> pages;
    if (PagingView* pager = controller->schedulePager())
        for (PagedView* page : pager->pagedViews())
            if (auto* weekly = dynamic_cast<WeeklyScheduleView*>(page)) pages.push_back(weekly);
    return pages;
}
