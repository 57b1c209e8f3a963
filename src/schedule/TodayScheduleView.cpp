/*
 * Shows one venue's sessions for one day and keeps layout, marker and scroll position in step with
 * the clock. A change of day, rink, venue or schedule goes through needsData, and loadData later
 * rebuilds sessions, range, widths and height in that order. While data is awaited, or once the
 * view is closing, sizing and redraw requests are dropped, because they would work on old
 * sessions. A new minute on the same day needs no load: it moves the marker, redraws the rows
 * concerned and may scroll. Drawing itself is left to TodaySchedulePainter.
 */
#include "schedule/TodayScheduleView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "schedule/ScheduleText.h"
#include "schedule/TimeMarkerView.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DateText.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <mutex>

using platform::Color;
using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;
using platform::TextAttributes;

namespace {

constexpr double textSizeStep = 0.5;
// How long a scroll is respected before the view follows the clock again, counted against
// currentDate.
constexpr double followDelay = 30;
constexpr double scrollSeconds = 2;
// The frame of the row under way stands half its width outside the band.
constexpr double underWayOutset = 3;

constexpr double markerLineWidth = 4;
constexpr double markerWidth = 20;
constexpr double markerHeight = 30;

TextAttributes left(double size, const Color& color) {
    return {platform::Font::systemFont(size), color, leftParagraphStyle()};
}

TextAttributes centred(double size, const Color& color) {
    return {platform::Font::systemFont(size), color, centeredParagraphStyle()};
}

// Asks the data model at each call and keeps no copy, so the redraw after a colour change is
// enough. A model must exist whenever rows are drawn.
Color sessionColor(SessionKind kind) {
    return Color(dataModel()->sessionColor(kind));
}

// Measures within a width of 500, far more than a time or duration text needs, so that it stays on
// one line.
double textWidth(const std::string& text, const TextAttributes& attributes) {
    return platform::TextLayout::boundingRectWithSize(text, {500, 0}, attributes,
                                                      platform::usesLineFragmentOrigin)
        .width;
}

} // namespace

// The attributes are given by position, in the order of the struct: time label, name, time, note,
// resurface, resurface time. awakeFromNib replaces the font sizes of the row texts; the label
// keeps size 9 until printing.
TodayScheduleView::TodayScheduleView(const Rect& frame)
    : View(frame), backgroundColor(scheduleBackgroundColor()), attributes{left(9, Color::labelColor()),
                                                                          left(9, Color::black()),
                                                                          centred(9, Color::black()),
                                                                          left(9, Color::fromWhite(1.0 / 3)),
                                                                          left(9, Color::fromWhite(0.4)),
                                                                          centred(9, Color::fromWhite(0.4))} {
}

// The observers capture a raw `this`. Removal is repeated here for a view that goes without
// close().
TodayScheduleView::~TodayScheduleView() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Needs the view to be inside its scroll view already, because the observers look up the superview
// and the clip view just once.
void TodayScheduleView::awakeFromNib() {
    observeNotifications();
    setFontSizeFit(12);
    setFontSizeScroll(14);
    adjustSize();
    needsData();
    // Asks the first load to jump to the current time; before it there is no range to scroll by.
    scrollToNow = true;
}

void TodayScheduleView::observeNotifications() {
    auto& center = NotificationCenter::defaultCenter();
    // Looks up the chosen rink when a notification arrives, not when the observer is registered,
    // so setChosen can change the rink without registering again.
    const auto ofChosenRink = [this](const Notification& n) {
        const auto chosen = rink.lock();
        return chosen && n.object == static_cast<const void*>(chosen.get());
    };
    // A resized window changes the visible area, from which scale, width and height are worked
    // out.
    if (superview())
        center.addObserver(this, View::frameDidChangeNotification, superview(),
                           [this](const Notification&) { adjustSize(); });
    reload.observe([this] { loadData(); });
    for (const char* name : {NotificationName::scheduleNamesChanged, NotificationName::scheduleColorsChanged})
        center.addObserver(this, name, nullptr, [this](const Notification&) { setNeedsDisplay(); });
    center.addObserver(this, NotificationName::schedulesChanged, nullptr,
                       [this, ofChosenRink](const Notification& n) {
                           if (ofChosenRink(n)) needsData();
                       });
    // A changed week matters only if it is the one on show; before the first load there is no
    // schedule and nothing matches.
    center.addObserver(this, NotificationName::weeklyScheduleChanged, nullptr,
                       [this, ofChosenRink](const Notification& n) {
                           const auto* weekOf = n.value<std::uint32_t>("weekOf");
                           if (ofChosenRink(n) && schedule && weekOf && *weekOf == schedule->weekOf)
                               needsData();
                       });
    // Any movement of the visible part stamps the time, including the view's own jumps, which is
    // why scrollToCurrentTime clears the stamp when it is done.
    if (const platform::ScrollView* scrollView = enclosingScrollView())
        center.addObserver(this, platform::ClipView::boundsDidChangeNotification, scrollView->contentView(),
                           [this](const Notification&) { scrolledAt = ::currentDate().load(); });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("TodayScheduleView"); });
}

void TodayScheduleView::setChosen(const std::shared_ptr<RinkData>& chosenRink,
                                  const std::shared_ptr<Venue>& chosenVenue) {
    // Setting the same pair again costs no reload.
    if (chosenRink == rink.lock() && chosenVenue == venue.lock()) return;
    rink = chosenRink;
    venue = chosenVenue;
    needsData();
}

void TodayScheduleView::needsData() {
    if (closing || !reload.needsData(true)) return;
    // Calls the base class directly, because this class's own setNeedsDisplay ignores requests
    // while data is awaited.
    View::setNeedsDisplay();
}

// Takes a day and minute that belong together. A new day only stores both and asks for data,
// leaving marker and rows to loadData; a new minute updates them at once.
void TodayScheduleView::setCurrentDate(DayCode day, int minute) {
    if (day != date) {
        date = day;
        minuteNow = minute;
        needsData();
        return;
    }
    if (minute == minuteNow) return;
    // The old minute is kept so that the row that loses its frame is redrawn as well as the one
    // that gains it.
    const int before = minuteNow;
    minuteNow = minute;
    updateCurrentSession();
    redrawRowsUnderWay(before, minute);
    updateTimeMarker();
    if (fit) return;
    // Zero means there is no scroll to respect. After a scroll at 1000, a tick at 1020 leaves the
    // position alone and one at 1030 follows the clock again.
    if (scrolledAt == 0 || ::currentDate().load() - scrolledAt >= followDelay) scrollToCurrentTime(true);
}

// Remembers the session under way and redraws the whole view when another one begins. In a gap
// nothing matches, so the last session stays remembered.
void TodayScheduleView::updateCurrentSession() {
    for (const auto& item : items)
        if (item->time <= minuteNow && minuteNow < item->time + item->duration && item != session) {
            session = item;
            setNeedsDisplay();
        }
}

// rowUnderWay picks the last match, as the painter does, so the marked row is the framed one. The
// band is grown by 3 points to take in the 2.5 that the frame's line of 5 reaches outside.
void TodayScheduleView::redrawRowsUnderWay(int before, int after) {
    for (const int minute : {before, after})
        if (const ScheduleItem* row = rowUnderWay(items, minute))
            setNeedsDisplayInRect(
                dayLayout.band(row->time, row->duration).insetBy(-underWayOutset, -underWayOutset));
}

// Rebuilds everything that depends on the sessions. The range comes before the sizing because the
// scale divides by it, and the widths come before the sizing because the description takes what
// they leave.
void TodayScheduleView::loadData() {
    if (closing) return;
    // Has to come before adjustSize and setNeedsDisplay, which do nothing while data is awaited.
    reload.loadStarted();
    const auto chosenVenue = venue.lock();
    // Schedules are kept by week, so the week's start finds the schedule and the day of the week
    // then selects the sessions. Without a venue the list stays empty and the view shows no rows.
    schedule = chosenVenue ? chosenVenue->weeklySchedule(weekStart(date)) : nullptr;
    items.clear();
    if (schedule)
        if (const auto sessions = schedule->items())
            for (const auto& item : sessionsOnAxis(*sessions))
                if (item->day == dayOfWeek(date)) items.push_back(item);
    dayLayout.axis.range = dayRange(items, todayLeastRange, todayStartStep);
    computeColumnWidths();
    adjustSize();
    updateCurrentSession();
    setNeedsDisplay();
    if (scrollToNow && !fit) scrollToCurrentTime(false);
    // Cleared even when fitted to the height, so later reloads leave the reader's position alone.
    scrollToNow = false;
}

// Measures the texts in the row font and sets the three widths. It has to run again after each
// change of font or sessions.
void TodayScheduleView::computeColumnWidths() {
    double widestTime = 0;
    double widestDuration = 0;
    for (const auto& item : items) {
        widestTime = std::max(widestTime,
                              textWidth(sessionTimeRangeText(item->time, item->duration), attributes.time));
        // Resurface durations do not widen the column. If there are only such rows, the widest
        // stays 0 and durationColumnWidth answers its least width, 50.
        if (item->kind != SessionKind::resurface)
            widestDuration =
                std::max(widestDuration, textWidth(sessionDurationText(item->duration), attributes.time));
    }
    dayLayout.timeColWidth = items.empty() ? TodayLayout::leastTimeColWidth : timeColumnWidth(widestTime);
    dayLayout.durationColWidth =
        items.empty() ? TodayLayout::leastDurationColWidth : durationColumnWidth(widestDuration);
    dayLayout.descrColWidth =
        descriptionWidth(bounds().width, dayLayout.timeColWidth, dayLayout.durationColWidth);
}

// Works out scale and height for the visible area and resizes the view to match. The scale is
// stored before the marker moves, since the marker is placed by the axis.
void TodayScheduleView::adjustSize() {
    if (closing || reload.isAwaitingData()) return;
    // The superview's bounds are what can be seen; the view's own frame may be much higher when it
    // scrolls.
    const platform::Size visible = superview() ? superview()->bounds().size() : frame().size();
    const TodayScale scale = todayScale(visible.height, fit, heightScaleFactor, dayLayout.axis.range);
    dayLayout.axis.pointsPerMinute = scale.pointsPerMinute;
    dayLayout.descrColWidth =
        descriptionWidth(visible.width, dayLayout.timeColWidth, dayLayout.durationColWidth);
    // Sets the size only if it differs, so a repeated call does not resize again.
    if (frame().size() != platform::Size{visible.width, scale.height})
        setFrameSize({visible.width, scale.height});
    updateTimeMarker();
}

// Creates the marker the first time it is needed, then only moves, hides or shows that one. It is
// hidden on paper and outside the day's range.
void TodayScheduleView::updateTimeMarker() {
    if (!dayLayout.showsMarker(minuteNow, printing)) {
        if (marker) marker->setHidden(true);
        return;
    }
    const double y = dayLayout.axis.yOfMinute(minuteNow);
    if (marker) {
        marker->setFrame(dayLayout.markerFrame(minuteNow, markerWidth, markerHeight));
        marker->setHidden(false);
        return;
    }
    marker = std::make_shared<TimeMarkerView>(Color(1, 0, 0, 0.7), TodayLayout::columnsX, y,
                                              dayLayout.columnsWidth(), markerLineWidth, markerWidth,
                                              markerHeight);
    addSubview(marker);
}

// Moves only vertically and leaves the clip view alone if it is already in place. Outside a scroll
// view it merely clears the stamp.
void TodayScheduleView::scrollToCurrentTime(bool animated) {
    const platform::ScrollView* scrollView = enclosingScrollView();
    platform::ClipView* clip = scrollView ? scrollView->contentView() : nullptr;
    if (clip) {
        const Rect visible = clip->bounds();
        const double y = todayScrollTarget(minuteNow, dayLayout.axis, frame().height, visible.height);
        if (y != visible.y) {
            if (animated)
                clip->animateBoundsOrigin({visible.x, y}, scrollSeconds);
            else
                clip->setBoundsOrigin({visible.x, y});
        }
    }
    scrolledAt = 0;
}

// Derives the row fonts from one size: 14 gives 12.6 for times and 9.8 for notes. The axis labels
// do not follow.
void TodayScheduleView::sizeTexts(double size, double resurfaceScale, bool withResurfaceTime) {
    attributes.name.font = platform::Font::systemFont(size);
    attributes.time.font = platform::Font::systemFont(0.9 * size);
    attributes.note.font = platform::Font::systemFont(0.7 * size);
    attributes.resurface.font = platform::Font::systemFont(resurfaceScale * size);
    if (withResurfaceTime) attributes.resurfaceTime.font = platform::Font::systemFont(0.5 * size);
}

// `size` refers to the stored fit or scroll size. For the one not in use the value is just stored,
// and setFitHeight applies it on switching. The height needs no update, because the time axis does
// not depend on the text.
void TodayScheduleView::setFontSize(double& size, bool active, double value) {
    if (value == size) return;
    size = value;
    if (!active) return;
    sizeTexts(value, 0.5, true);
    computeColumnWidths();
    setNeedsDisplay();
}

void TodayScheduleView::setFontSizeFit(double size) {
    setFontSize(sizeFit, fit, size);
}

void TodayScheduleView::setFontSizeScroll(double size) {
    setFontSize(sizeScroll, !fit, size);
}

// The button changes the size of the mode in use, so fitted and scrolling views keep separate
// sizes. At 36 a further press does nothing.
void TodayScheduleView::increaseTextSize() {
    if (activeSize() < largestTodayTextSize) setFontSize(activeSize(), true, activeSize() + textSizeStep);
}

void TodayScheduleView::decreaseTextSize() {
    if (activeSize() > smallestTodayTextSize) setFontSize(activeSize(), true, activeSize() - textSizeStep);
}

// `fit` must change first: activeSize and adjustSize both read it. A view that now scrolls jumps
// to the current time, whereas a fitted one shows the whole day already.
void TodayScheduleView::setFitHeight(bool fitHeight) {
    if (fitHeight == fit) return;
    fit = fitHeight;
    sizeTexts(activeSize(), 0.6, false);
    computeColumnWidths();
    adjustSize();
    setNeedsDisplay();
    if (fit) return;
    scrollToCurrentTime(false);
    scrolledAt = 0;
}

// The text colour goes only to the axis labels, which stand on the background. Row texts keep
// theirs, as they lie on the session colours.
void TodayScheduleView::setColors(const Color& background, const Color& text) {
    backgroundColor = background;
    attributes.timeLabel.foregroundColor = text;
    setNeedsDisplay();
}

// Sets the row fonts in the proportions of a size of 8: 7.2, 5.6 and 4.8 are 0.9, 0.7 and 0.6 of
// it. The sizes chosen for the screen are left untouched.
void TodayScheduleView::prepareForPrinting() {
    printing = true;
    attributes.timeLabel.font = platform::Font::systemFont(7);
    attributes.name.font = platform::Font::systemFont(8);
    attributes.time.font = platform::Font::systemFont(7.2);
    attributes.note.font = platform::Font::systemFont(5.6);
    attributes.resurface.font = platform::Font::systemFont(4.8);
}

// Stops notifications and sets the flag that loading, sizing and drawing check, so a load that is
// still due does nothing.
void TodayScheduleView::close() {
    NotificationCenter::defaultCenter().removeObserver(this);
    closing = true;
}

std::string TodayScheduleView::description() const {
    return "TodayScheduleView " + shortDateText(date);
}

// Drops the request while data is awaited, since loadData asks for a redraw at its end.
void TodayScheduleView::setNeedsDisplay() {
    if (!reload.isAwaitingData() && !closing) View::setNeedsDisplay();
}

void TodayScheduleView::setNeedsDisplayInRect(const Rect& rect) {
    if (!reload.isAwaitingData() && !closing) View::setNeedsDisplayInRect(rect);
}

void TodayScheduleView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (closing || reload.isAwaitingData()) return;
    std::optional<DownloadStatus> status;
    if (const auto chosen = rink.lock(); chosen && schedule) {
        // The status is copied under the rink's store lock and the lock released before the slower
        // drawing starts. Without a rink or schedule it stays empty, and the painter fills only
        // the background.
        std::lock_guard guard(chosen->storeLock());
        status = schedule->downloadStatus;
    }
    TodaySchedulePainter{
        .size = bounds().size(),
        .layout = dayLayout,
        .weekStatus = status,
        .sessions = items,
        .currentTime = minuteNow,
        .forPrinting = printing,
        .backgroundColor = backgroundColor,
        .attributes = attributes,
        .sessionColor = sessionColor,
    }
        .draw(context, dirtyRect);
}

void TodayScheduleView::drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paper) {
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    // The margins come from the running print operation; outside one there is nothing to place the
    // texts by.
    if (!operation) return;
    const platform::PrintInfo& info = operation->printInfo();
    const double L = info.leftMargin(), R = info.rightMargin(), T = info.topMargin(), B = info.bottomMargin();
    const double W = paper.width, H = paper.height;
    const auto text = [](double size, const std::shared_ptr<platform::ParagraphStyle>& style) {
        return TextAttributes{platform::Font::systemFont(size), Color::black(), style};
    };
    // Stands when the rink is gone or has no info. A rink whose name is empty gets no heading at
    // all.
    std::string name = "unknown rink";
    if (const auto chosen = rink.lock())
        if (const auto rinkInfo = chosen->rinkInfo()) name = rinkInfo->name;
    if (!name.empty())
        context.drawText(name, {L, H - T + 26, W - L - R, 24}, text(14, centeredParagraphStyle()),
                         platform::usesLineFragmentOrigin);
    // Its box starts 30 points from the name's, and boxes 24 high leave 6 between them.
    context.drawText(longDateTextWithWeekday(date), {L, H - T - 4, W - L - R, 24},
                     text(10, centeredParagraphStyle()), platform::usesLineFragmentOrigin);
    // The box is 150 wide and starts 152 before the right margin, so the text ends 2 points short
    // of it.
    context.drawText("Printed " + shortDateText(currentDay()), {W - R - 152, B - 20, 150, 15},
                     text(7, rightParagraphStyle()), platform::usesLineFragmentOrigin);
}
