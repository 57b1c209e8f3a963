#include "schedule/DailyScheduleView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "schedule/DailyPagePainter.h"
#include "schedule/ItemInfoText.h"
#include "schedule/ScheduleText.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/TimeMarkerView.h"
#include "shell/NotificationHelpers.h"
#include "shell/PagingView.h"
#include "shell/SharedStyles.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"
#include "sync/dates/TimeText.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <fmt/format.h>

#include <algorithm>

using platform::Notification;
using platform::NotificationCenter;
using platform::Point;
using platform::Rect;
using platform::TextAttributes;

namespace {

constexpr double leftMargin = 12;
// The paper less the print margins of the schedule pane.
constexpr double paperWidthMargins = 50;
constexpr double paperHeightMargins = 105;
constexpr double printMargin = 5;
constexpr double singleVenuePrintFontSize = 11;
constexpr double printFontSize = 7;
// The widths are measured on a line this long.
constexpr platform::Size measuringSize{500, 0};

TextAttributes textAttributes(double size, const platform::Color& color,
                              const std::shared_ptr<platform::ParagraphStyle>& style) {
    return {platform::Font::systemFont(size), color, style};
}

platform::Color sessionColor(SessionKind kind) {
    return platform::Color(dataModel()->sessionColor(kind));
}

std::string durationText(std::int64_t duration) {
    return fmt::format("{}:{:02}", duration / 60, duration % 60);
}

double measuredWidth(const std::string& text, const TextAttributes& attributes) {
    return platform::TextLayout::boundingRectWithSize(text, measuringSize, attributes, lineFragmentDrawing)
        .width;
}

bool sameVenues(const VenueList& a, const VenueList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

DailyScheduleView::DailyScheduleView(const Rect& frame)
    : PagedView(frame), nameAttr(textAttributes(10, platform::Color::black(), centeredParagraphStyle())),
      resurfaceAttr(textAttributes(7.5, platform::Color::fromWhite(0.4), centeredParagraphStyle())) {}

DailyScheduleView::~DailyScheduleView() = default;

std::shared_ptr<DailyScheduleView> DailyScheduleView::printPage(const DailyPrintSetup& setup) {
    auto page = std::make_shared<DailyScheduleView>(
        Rect{0, 0, setup.paperSize.width - paperWidthMargins, setup.paperSize.height - paperHeightMargins});
    page->setRinkData(setup.rink);
    page->setWindowController(setup.windowController);
    page->setShowingDate(setup.date);
    page->setChosenVenues(setup.venues);
    page->range = setup.range;
    // Printing first, so that the load lays the page out for the paper and leaves the window's item
    // info alone.
    page->prepareForPrinting();
    page->loadData();
    return page;
}

void DailyScheduleView::setRinkData(const std::shared_ptr<RinkData>& rinkData) {
    if (rinkData == rink.lock() && (rinkData || rink.expired())) return;
    rink = rinkData;
    needsData();
}

void DailyScheduleView::setShowingDate(DayCode date) {
    if (date == showing) return;
    showing = date;
    needsData();
}

void DailyScheduleView::setChosenVenues(const VenueList& chosenVenues) {
    if (sameVenues(chosenVenues, venues)) return;
    venues = chosenVenues;
    needsData();
}

void DailyScheduleView::setFontSize(double fontSize) {
    if (fontSize == textSize) return;
    textSize = fontSize;
    nameAttr.font = platform::Font::systemFont(fontSize);
    resurfaceAttr.font = platform::Font::systemFont(0.75 * fontSize);
}

void DailyScheduleView::setCurrentDate(DayCode day, int time) {
    bool involved = false;
    if (day != today) {
        // The past shading may change.
        involved = today == showing || day == showing;
        if (involved) setNeedsDisplay();
        today = day;
        if (time == minuteNow) {
            if (involved) updateTimeMarker();
            return;
        }
    } else if (time == minuteNow) {
        return;
    }
    minuteNow = time;
    if (involved || day == showing) updateTimeMarker();
}

void DailyScheduleView::needsData() {
    if (awaitingData || isClosing()) return;
    awaitingData = true;
    if (isVisible()) requestLoad();
}

void DailyScheduleView::requestLoad() {
    enqueueNotification({NotificationName::loadData, this, {}, {}});
}

void DailyScheduleView::loadData() {
    if (isClosing()) return;
    awaitingData = false;
    items.clear();
    weeklySchedules.clear();
    columns.assign(venues.size(), {});
    if (showing != 0) {
        const DayCode week = weekStart(showing);
        for (std::size_t c = 0; c < venues.size(); ++c) {
            const auto schedule = venues[c]->weeklySchedule(week);
            const auto sessions = schedule ? schedule->items() : std::nullopt;
            if (!sessions) continue;
            weeklySchedules.push_back(schedule);
            for (const auto& session : sessionsOnAxis(*sessions))
                if (addDays(schedule->weekOf, session->day) == showing) {
                    columns[c].push_back(session);
                    items.push_back(session);
                }
        }
    }
    if (controller && isCurrentPage()) controller->syncScheduleDayRange();
    updateLayout();
    setNeedsDisplay();
    // A print page has no pager, and its window's item info is not about it.
    if (!printing && (!pagingView() || isCurrentPage())) updateItemInfo();
}

DayRange DailyScheduleView::dayRange() const {
    return ::dayRange(items, pageLeastRange, pageStartStep);
}

void DailyScheduleView::updateLayout() {
    if (!controller || awaitingData) return;
    if (!printing) {
        fit = controller->fitVertically();
        setFontSize(controller->fontSize());
    }
    pageLayout = DailyLayout::forFrame(frame().size(), leftMargin, marginRight, marginBelow, fit, range,
                                       int(venues.size()));
    if (venues.size() == 1) computeColumnWidths();
    setNeedsDisplay();
    updateTimeMarker();
    if (isCurrentPage()) controller->scheduleHeaderNeedsDisplay();
}

void DailyScheduleView::computeColumnWidths() {
    double widestTime = 0, widestDuration = 0;
    for (const auto& session : items) {
        const int start = int(session->time);
        const std::string time =
            hoursMinutesString(start) + " - " + hoursMinutesString(start + int(session->duration));
        widestTime = std::max(widestTime, measuredWidth(time, nameAttr));
        // A resurface's length is drawn but never widens its column.
        if (session->kind != SessionKind::resurface)
            widestDuration =
                std::max(widestDuration, measuredWidth(durationText(session->duration), nameAttr));
    }
    innerColumns = SingleVenueColumns::forWidestTexts(widestTime, widestDuration);
}

void DailyScheduleView::prepareForPrinting() {
    marginBelow = printMargin;
    marginRight = printMargin;
    printing = true;
    fit = true;
    setFontSize(venues.size() < 2 ? singleVenuePrintFontSize : printFontSize);
}

double DailyScheduleView::neededHeight(double visibleHeight) {
    return neededPageHeight(visibleHeight, controller && controller->fitVertically(), range,
                            DailyLayout::axisTop, marginBelow);
}

void DailyScheduleView::fitVerticallyChanged() {
    if (controller) fit = controller->fitVertically();
    updateLayout();
}

void DailyScheduleView::scrollToTime(double minute) {
    const platform::ScrollView* scrollView = enclosingScrollView();
    if (!scrollView) return;
    const double visibleHeight = scrollView->contentView()->bounds().height;
    scrollPoint({0, scrollTargetY(minute, pageLayout.axis, DailyLayout::scrollOffset, visibleHeight)});
}

void DailyScheduleView::updateTimeMarker() {
    const bool shown = rink.lock() && !printing && today != 0 && today == showing &&
                       range.startOfDay <= minuteNow && minuteNow <= range.endOfDay;
    if (!shown) {
        if (marker) marker->setHidden(true);
        return;
    }
    // Across every venue column, to the right margin.
    const double x = pageLayout.columnsStart();
    const double y = pageLayout.axis.yOfMinute(minuteNow);
    const double length = std::max(0.0, bounds().width - marginRight - x);
    if (marker) {
        marker->setLine(x, y, length);
        marker->setHidden(false);
    } else {
        marker = std::make_shared<TimeMarkerView>(x, y, length);
        addSubview(marker);
    }
}

std::string DailyScheduleView::itemInfoAt(Point point) const {
    // Until the load has run, the columns may belong to venues no longer chosen.
    if (awaitingData || !visibleRect().contains(point)) return "";
    const auto gridPoint = pageLayout.gridPointAt(point);
    if (!gridPoint || columns.empty()) return "";
    const std::size_t column = std::min(std::size_t(gridPoint->column), columns.size() - 1);
    return ::itemInfoAt(
        columns[column], [](const ScheduleItem&) { return true; }, showing, gridPoint->minute,
        [](SessionKind kind) { return dataModel()->sessionName(kind); }, gapInfoText);
}

void DailyScheduleView::showItemInfo(Point point) {
    if (!controller || !mainWindow || !controller->isItemInfoShown()) return;
    controller->setItemInfo(itemInfoAt(point));
}

void DailyScheduleView::updateItemInfo() {
    if (!controller) return;
    platform::Window* host = window();
    if (!mainWindow || !host || !controller->isItemInfoShown()) {
        controller->setItemInfo("");
        return;
    }
    const Point point = convertPointFromView(host->mouseLocationOutsideOfEventStream(), nullptr);
    if (visibleRect().contains(point)) showItemInfo(point);
}

HeaderColumns DailyScheduleView::headerColumns() const {
    return {pageLayout.columnsStart(), pageLayout.columnWidth};
}

void DailyScheduleView::setPagingView(PagingView* pagingView) {
    PagingView* old = this->pagingView();
    const bool observing = pagingView && pagingView != old;
    // A new pager replaces every observation; the base then observes the new pager's frame.
    if (observing) NotificationCenter::defaultCenter().removeObserver(this);
    PagedView::setPagingView(pagingView);
    if (observing) observeNotifications();
}

void DailyScheduleView::observeNotifications() {
    auto& center = NotificationCenter::defaultCenter();
    const auto redraw = [this](const Notification&) {
        if (!isClosing()) setNeedsDisplay();
    };
    const auto mainWindowChange = [this](bool isMain) {
        return [this, isMain](const Notification& n) {
            if (n.object == window()) mainWindow = isMain;
        };
    };
    const auto ofRink = [this](const Notification& n) {
        const auto shown = rink.lock();
        return shown && n.object == static_cast<const void*>(shown.get());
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
        center.addObserver(this, name, nullptr, [this, ofRink](const Notification& n) {
            if (ofRink(n)) needsData();
        });
    center.addObserver(this, NotificationName::weeklyScheduleChanged, nullptr,
                       [this, ofRink](const Notification& n) {
                           const auto* weekOf = n.value<std::uint32_t>("weekOf");
                           const auto* venueID = n.value<std::int64_t>("venueID");
                           if (!ofRink(n) || !weekOf || !venueID || *weekOf == 0 || showing < *weekOf ||
                               showing >= addDays(*weekOf, 7))
                               return;
                           if (std::any_of(venues.begin(), venues.end(),
                                           [&](const auto& venue) { return venue->venueID == *venueID; }))
                               needsData();
                       });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("DailyScheduleView"); });
}

void DailyScheduleView::setIsVisible(bool isVisible) {
    if (isVisible == this->isVisible()) return;
    PagedView::setIsVisible(isVisible);
    if (!isVisible) return;
    if (awaitingData)
        requestLoad();
    else
        setNeedsDisplay();
    const platform::Window* host = window();
    mainWindow = host && host->isMainWindow();
}

void DailyScheduleView::loadNowAndDisplay() {
    if (awaitingData) loadData();
    setNeedsDisplay();
    display();
}

void DailyScheduleView::close() {
    PagedView::close();
    controller = nullptr;
}

std::string DailyScheduleView::description() const {
    return "DailyScheduleView " + shortDateText(showing);
}

void DailyScheduleView::setNeedsDisplay() {
    if (isVisible() && !awaitingData) View::setNeedsDisplay();
}

void DailyScheduleView::setNeedsDisplayInRect(const Rect& rect) {
    if (isVisible() && !awaitingData) View::setNeedsDisplayInRect(rect);
}

void DailyScheduleView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (isClosing() || awaitingData) return;
    DailyPagePainter{
        .size = bounds().size(),
        .layout = pageLayout,
        .innerColumns = innerColumns,
        .hasRink = rink.lock() != nullptr,
        .columns = columns,
        .showingDate = showing,
        .currentDate = today,
        .forPrinting = printing,
        .nameAttributes = nameAttr,
        .resurfaceAttributes = resurfaceAttr,
        .sessionColor = sessionColor,
    }
        .draw(context, dirtyRect);
}

void DailyScheduleView::mouseMoved(const platform::Event& event) {
    showItemInfo(event.location);
}

// The header stands over the page's own columns, which begin after the left margin and the label
// column, so that each venue's title is centred over its column.
void DailyScheduleView::drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paper) {
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    if (!operation) return;
    const platform::PrintInfo& info = operation->printInfo();
    const double L = info.leftMargin(), R = info.rightMargin(), T = info.topMargin(), B = info.bottomMargin();
    const double W = paper.width, H = paper.height;
    const double x = L + pageLayout.columnsStart();
    const double cw = pageLayout.columnWidth * double(venues.size());
    static const TextAttributes title =
        textAttributes(14, platform::Color::black(), centeredParagraphStyle());
    static const TextAttributes heading =
        textAttributes(10, platform::Color::black(), centeredParagraphStyle());
    static const TextAttributes footer = textAttributes(7, platform::Color::black(), rightParagraphStyle());
    std::string name = "unknown rink";
    if (const auto shown = rink.lock())
        if (const auto rinkInfo = shown->rinkInfo()) name = rinkInfo->name;
    context.drawText(name, {x, H - T + 26, cw, 20}, title, lineFragmentDrawing);
    context.drawText(longDateTextWithWeekday(showing), {x, H - T + 6, cw, 20}, heading, lineFragmentDrawing);
    for (std::size_t i = 0; i < venues.size(); ++i)
        context.drawText(venues[i]->title(),
                         {x + double(i) * pageLayout.columnWidth, H - T - 10, pageLayout.columnWidth, 20},
                         heading, lineFragmentDrawing);
    context.drawText("Printed " + shortDateText(currentDay()), {W - R - 152, B - 20, 150, 15}, footer,
                     lineFragmentDrawing);
}

bool DailyScheduleView::isCurrentPage() const {
    const PagingView* pager = controller ? controller->schedulePager() : nullptr;
    return pager && pager->currView() == this;
}
