/*
 * Takes a schedule page from a change in its data to the screen. A new rink or a notification
 * marks the page as awaiting data, loadData has the subclass read its sessions, and updateLayout
 * then takes the fit and text size from the window, has the subclass lay itself out and places the
 * time marker. The observations that drive this are made in setPagingView, so a page gets them
 * with its first pager. The controller is null before it is set and again after close, hence the
 * tests for it. A print page keeps its own fit and text size.
 */
#include "schedule/SchedulePageView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/ScheduleText.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/TimeMarkerView.h"
#include "shell/NotificationHelpers.h"
#include "shell/PagingView.h"
#include "shell/SharedStyles.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

using platform::Notification;
using platform::NotificationCenter;
using platform::Point;
using platform::Rect;
using platform::TextAttributes;

namespace {

// The paper less the print margins of the schedule pane.
constexpr double paperWidthMargins = 50;
constexpr double paperHeightMargins = 105;
// Replaces the 12-point screen margins below and to the right of a print page.
constexpr double printMargin = 5;

TextAttributes titleAttributes(double size, const platform::Color& color) {
    return {platform::Font::systemFont(size), color, centeredParagraphStyle()};
}

} // namespace

// The attributes get their fonts here, because setFontSize returns early when asked for the size
// the page already has.
SchedulePageView::SchedulePageView(const Rect& frame, const char* className, AxisPlacement placement,
                                   double fontSize)
    : PagedView(frame), titleSize(fontSize), nameAttr(titleAttributes(fontSize, platform::Color::black())),
      resurfaceAttr(titleAttributes(0.75 * fontSize, platform::Color::fromWhite(0.4))), name(className),
      placement(placement) {}

SchedulePageView::~SchedulePageView() = default;

// Paper of 612 by 792 points gives a frame of 562 by 687.
Rect SchedulePageView::printFrame(platform::Size paperSize) {
    return {0, 0, paperSize.width - paperWidthMargins, paperSize.height - paperHeightMargins};
}

// The printing flag makes updateLayout keep the fit and size set here instead of taking the
// window's, so this has to run before the page is laid out.
void SchedulePageView::setUpForPrinting(double fontSize) {
    marginBelow = printMargin;
    marginRight = printMargin;
    printing = true;
    fit = true;
    setFontSize(fontSize);
}

// Resurfacing texts stay at three quarters of the title size: titles of 12 points go with 9. The
// caller does the layout afterwards.
void SchedulePageView::setFontSize(double fontSize) {
    if (fontSize == titleSize) return;
    titleSize = fontSize;
    nameAttr.font = platform::Font::systemFont(fontSize);
    resurfaceAttr.font = platform::Font::systemFont(0.75 * fontSize);
}

void SchedulePageView::changeRink(const std::shared_ptr<RinkData>& rinkData) {
    // The page holds its rink weakly, so a rink that has gone compares equal to null.
    if (rinkData == rink.lock()) return;
    rink = rinkData;
    needsData();
}

void SchedulePageView::needsData() {
    if (!isClosing()) reload.needsData(isVisible());
}

// Also called directly by loadNowAndDisplay, so it tests for closing itself instead of relying on
// needsData.
void SchedulePageView::loadData() {
    if (isClosing()) return;
    // Has to come before updateLayout and setNeedsDisplay, which both do nothing while the page
    // awaits data.
    reload.loadStarted();
    items.clear();
    readSessions();
    // The shared range is widened from the sessions just read and before the layout, which depends
    // on it. Pages other than the current one leave the range alone.
    if (controller && isCurrentPage()) controller->syncScheduleDayRange();
    updateLayout();
    setNeedsDisplay();
    // A print page has no pager, and its window's item info is not about it.
    if (!printing && (!pagingView() || isCurrentPage())) updateItemInfo();
}

DayRange SchedulePageView::dayRange() const {
    // The :: is needed because the member function hides the free one of the same name. Without
    // sessions the result is the least range, 300 to 1440.
    return ::dayRange(items, pageLeastRange, pageStartStep);
}

// The text size and fit are settled before layOutPage uses them, and the marker and the header
// follow it because they depend on where the page's axis and columns ended up.
void SchedulePageView::updateLayout() {
    if (!controller || isAwaitingData()) return;
    if (!printing) {
        fit = controller->fitVertically();
        setFontSize(controller->fontSize());
    }
    layOutPage();
    setNeedsDisplay();
    updateTimeMarker();
    if (isCurrentPage()) controller->scheduleHeaderNeedsDisplay();
}

double SchedulePageView::neededHeight(double visibleHeight) {
    // Asks the window for the fit rather than using the page's own flag, which may not have been
    // updated yet. Without a window the page counts as scrolling.
    return neededPageHeight(visibleHeight, controller && controller->fitVertically(), range,
                            placement.axisTop, marginBelow);
}

void SchedulePageView::fitVerticallyChanged() {
    // Stored here as well, since updateLayout returns before reading it while the page awaits
    // data.
    if (controller) fit = controller->fitVertically();
    updateLayout();
}

void SchedulePageView::scrollToTime(double minute) {
    const platform::ScrollView* scrollView = enclosingScrollView();
    if (!scrollView) return;
    const double visibleHeight = scrollView->contentView()->bounds().height;
    scrollPoint({0, scrollTargetY(minute, axis(), placement.scrollOffset, visibleHeight)});
}

// The marker view is made the first time it is needed, then moved or hidden but kept. Both ends of
// the range count, so a current minute equal to endOfDay still shows it.
void SchedulePageView::updateTimeMarker() {
    const std::optional<MarkerSpan> span = markerSpan();
    const bool shown =
        rink.lock() && !printing && span && range.startOfDay <= minuteNow && minuteNow <= range.endOfDay;
    if (!shown) {
        if (marker) marker->setHidden(true);
        return;
    }
    const double y = axis().yOfMinute(minuteNow);
    if (marker) {
        marker->setLine(span->x, y, span->length);
        marker->setHidden(false);
    } else {
        marker = std::make_shared<TimeMarkerView>(span->x, y, span->length);
        addSubview(marker);
    }
}

void SchedulePageView::showItemInfo(Point point) {
    if (!controller || !mainWindow || !controller->isItemInfoShown()) return;
    controller->setItemInfo(itemInfoAt(point));
}

// Unlike showItemInfo, this clears the field when the window is not main or the info is hidden.
// With the mouse outside the visible part of the page the text stays as it was.
void SchedulePageView::updateItemInfo() {
    if (!controller) return;
    platform::Window* host = window();
    if (!mainWindow || !host || !controller->isItemInfoShown()) {
        controller->setItemInfo("");
        return;
    }
    // The null view means that the point is given in window coordinates.
    const Point point = convertPointFromView(host->mouseLocationOutsideOfEventStream(), nullptr);
    if (visibleRect().contains(point)) showItemInfo(point);
}

void SchedulePageView::setPagingView(PagingView* pagingView) {
    // Read before the base call, which changes what pagingView() returns. Setting the same pager
    // again, or none, leaves the observations as they are.
    PagingView* old = this->pagingView();
    const bool observing = pagingView && pagingView != old;
    // A new pager replaces every observation; the base then observes the new pager's frame.
    if (observing) NotificationCenter::defaultCenter().removeObserver(this);
    PagedView::setPagingView(pagingView);
    if (observing) observeNotifications();
}

void SchedulePageView::observeNotifications() {
    auto& center = NotificationCenter::defaultCenter();
    const auto redraw = [this](const Notification&) {
        if (!isClosing()) setNeedsDisplay();
    };
    // The window is compared when the notification arrives, not when the observer is added, so the
    // page may enter or change windows in between.
    const auto mainWindowChange = [this](bool isMain) {
        return [this, isMain](const Notification& n) {
            if (n.object == window()) setIsMainWindow(isMain);
        };
    };
    // Looks the rink up at each notification, so changeRink needs no new observations.
    const auto ofRink = [this](const Notification& n) {
        const auto shown = rink.lock();
        return shown && n.object == static_cast<const void*>(shown.get());
    };
    center.addObserver(this, platform::Window::didBecomeMainNotification, nullptr, mainWindowChange(true));
    center.addObserver(this, platform::Window::didResignMainNotification, nullptr, mainWindowChange(false));
    if (const platform::ScrollView* scrollView = pagingView()->enclosingScrollView())
        center.addObserver(this, platform::ClipView::boundsDidChangeNotification, scrollView->contentView(),
                           [this](const Notification&) {
                               // Scrolling moves the page under a mouse that stands still, so the
                               // item below it can change without a mouse event.
                               if (isCurrentPage()) updateItemInfo();
                           });
    reload.observe([this] { loadData(); });
    // These changes affect how loaded sessions are drawn, not which ones are loaded, so a redraw
    // is enough.
    for (const char* notification :
         {NotificationName::scheduleNamesChanged, NotificationName::scheduleColorsChanged,
          NotificationName::currentDateChanged})
        center.addObserver(this, notification, nullptr, redraw);
    for (const char* notification : {NotificationName::venuesChanged, NotificationName::schedulesChanged})
        center.addObserver(this, notification, nullptr, [this, ofRink](const Notification& n) {
            if (ofRink(n)) needsData();
        });
    center.addObserver(this, NotificationName::weeklyScheduleChanged, nullptr,
                       [this, ofRink](const Notification& n) {
                           // A notification that lacks either value is ignored, as the page cannot
                           // tell whether it concerns the week shown.
                           const auto* weekOf = n.value<std::uint32_t>("weekOf");
                           const auto* venueID = n.value<std::int64_t>("venueID");
                           if (ofRink(n) && weekOf && venueID && showsVenueWeek(*weekOf, *venueID))
                               needsData();
                       });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [this](const Notification&) { checkObservers(name); });
}

void SchedulePageView::setIsVisible(bool isVisible) {
    if (isVisible == this->isVisible()) return;
    // Has to come first: the redraw and the awaited load below depend on the page already counting
    // as visible.
    PagedView::setIsVisible(isVisible);
    if (!isVisible) return;
    // Redraw requests made while the page was hidden were dropped, so it asks for one now unless a
    // load, which ends in a redraw, is on its way.
    if (!reload.requestAwaitedLoad()) setNeedsDisplay();
    const platform::Window* host = window();
    setIsMainWindow(host && host->isMainWindow());
}

// Loads at once instead of waiting for the queued load, so that display does not draw a page whose
// sessions are still unread.
void SchedulePageView::loadNowAndDisplay() {
    if (isAwaitingData()) loadData();
    setNeedsDisplay();
    display();
}

void SchedulePageView::close() {
    PagedView::close();
    // From here on isCurrentPage is false, and layout and item info return early instead of using
    // a window that may go away.
    controller = nullptr;
}

// Dropped requests are not remembered: setIsVisible and loadData make new ones once the page can
// be drawn.
void SchedulePageView::setNeedsDisplay() {
    if (isVisible() && !isAwaitingData()) View::setNeedsDisplay();
}

void SchedulePageView::setNeedsDisplayInRect(const Rect& rect) {
    if (isVisible() && !isAwaitingData()) View::setNeedsDisplayInRect(rect);
}

void SchedulePageView::mouseMoved(const platform::Event& event) {
    showItemInfo(event.location);
}

bool SchedulePageView::isCurrentPage() const {
    const PagingView* pager = controller ? controller->schedulePager() : nullptr;
    return pager && pager->currView() == this;
}

TextAttributes SchedulePageView::printAttributes(double size,
                                                 const std::shared_ptr<platform::ParagraphStyle>& style) {
    return {platform::Font::systemFont(size), platform::Color::black(), style};
}

// Asked for at each call, so a redraw is enough to pick up a changed colour.
platform::Color SchedulePageView::sessionColor(SessionKind kind) {
    return platform::Color(dataModel()->sessionColor(kind));
}

// Falls back both when the rink has gone and when it has no info yet.
std::string SchedulePageView::printedRinkName() const {
    if (const auto shown = rink.lock())
        if (const auto rinkInfo = shown->rinkInfo()) return rinkInfo->name;
    return "unknown rink";
}

std::optional<SchedulePageView::PrintBorder> SchedulePageView::printBorder() {
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    if (!operation) return std::nullopt;
    const platform::PrintInfo& info = operation->printInfo();
    return PrintBorder{info.leftMargin(), info.rightMargin(), info.topMargin(), info.bottomMargin()};
}

void SchedulePageView::drawPrintedFooter(platform::GraphicsContext& context, platform::Size paper,
                                         const PrintBorder& border) {
    static const TextAttributes footer = printAttributes(7, rightParagraphStyle());
    // The box is 150 points wide and ends 2 points inside the right margin: on paper 612 wide with
    // a margin of 18 it runs from x 442 to 592.
    context.drawText("Printed " + shortDateText(currentDay()),
                     {paper.width - border.right - 152, border.bottom - 20, 150, 15}, footer,
                     lineFragmentDrawing);
}
